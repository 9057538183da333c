#pragma once
#include <cstddef>
#include <cstdint>

namespace zelto::ssh {

// The SSH-1 check field: CRC-32 (reflected 0xEDB88320) from 0, no final inversion.
uint32_t SshCrc32(const uint8_t* data, size_t length);

} // namespace zelto::ssh
