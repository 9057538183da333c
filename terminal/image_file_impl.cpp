#include "terminal/image_file_impl.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

bool CImageFileImpl::ReadImage(const std::string& fileName)
{
    m_fileName = fileName;
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error || size > kMaxFileBytes)
        return false;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (in.gcount() != std::streamsize(bytes.size()))
        return false;
    return ReadImageData(bytes.data(), bytes.size());
}
