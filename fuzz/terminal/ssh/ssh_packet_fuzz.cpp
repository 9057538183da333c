// Arbitrary bytes into the SSH-2 and SSH-1 packet readers, in clear and
// behind keys; the first byte picks the mode.
#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal/ssh/ssh_packet_layer.h"

using zelto::ssh::CSshPacketLayer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    CSshPacketLayer layer;
    uint8_t mode = data[0];
    layer.SetSsh2((mode & 1) == 0);
    if (mode & 2) {
        CSshPacketLayer::NewKeys keys;
        keys.cipher = (mode & 4) ? zelto::ssh::SSH_CIPHER_ARCFOUR : zelto::ssh::SSH_CIPHER_3DES_CBC;
        keys.key.assign(24, 1);
        keys.iv.assign(8, 2);
        keys.macDigest = (mode & 8) ? "MD5" : "";
        keys.macKey.assign(16, 3);
        keys.zlib = (mode & 16) != 0;
        layer.SetNewKeys(CSshPacketLayer::RECEIVE, std::move(keys));
    }
    if ((mode & 1) && (mode & 32))
        layer.EnableCompression(9);
    // Fed in pieces, as the socket delivers.
    size_t chunk = static_cast<size_t>(mode >> 6) * 50 + 1;
    for (size_t pos = 1; pos < size; pos += chunk) {
        layer.AppendInput(data + pos, size - pos < chunk ? size - pos : chunk);
        for (;;) {
            int type = layer.PollPacket();
            if (type == CSshPacketLayer::kPollNeedMore || type == CSshPacketLayer::kPollError)
                break;
            std::string s;
            uint32_t v;
            layer.GetInt(v);
            layer.GetString(s);
        }
    }
    return 0;
}
