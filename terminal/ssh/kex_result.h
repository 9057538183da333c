#pragma once
#include <cstddef>
#include <string>

namespace zelto::ssh {

// The algorithms chosen by one key exchange, per direction (0 receive, 1 send).
struct KexResult {
    enum Direction { RECEIVE = 0, SEND = 1 };

    struct Encryption {
        int cipher = 0;
        size_t blockSize = 8;
        size_t keyLength = 0;
        size_t ivLength = 0;
        std::string name;
    };
    struct Mac {
        std::string digest; // OpenSSL digest name
        size_t macLength = 0;
        size_t keyLength = 0;
        std::string name;
    };
    struct Compression {
        int type = 0; // 1 zlib, 0 none
        std::string name;
    };

    Encryption enc[2];
    Mac mac[2];
    Compression comp[2];
    size_t needed = 0;
    std::string kexName;
    std::string hostKeyName;
};

} // namespace zelto::ssh
