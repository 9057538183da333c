// Send and receive paths of the SSH-2 packet layer on 1 MB of terminal data,
// beside raw EVP cipher + HMAC over the same bytes. Compare the bytes_per_second
// of each Engine* benchmark with the Raw* one of the same algorithms.
#include <benchmark/benchmark.h>

#include <string>

#include <openssl/evp.h>

#include "terminal/ssh/ssh_lib_context.h"
#include "terminal/ssh/ssh_packet_layer.h"

using namespace zelto::ssh;

namespace {

constexpr size_t kDataSize = 1 << 20;
// SendData's largest chunk, and the largest packet this client lets a server send.
constexpr size_t kSendChunk = 32768;
constexpr size_t kReceiveChunk = 10000;

const std::string& TerminalData()
{
    static const std::string data = [] {
        std::string s;
        const char* lines[] = {"\x1b[1;33m\xa1\xb4 Board news \xa1\xb5\x1b[m ", "\x1b[32m[Reply] \x1b[37mre: hello\r\n",
                               "Author: someone (BBS user)   Date: Thu Dec 25 2025\r\n"};
        for (int i = 0; s.size() < kDataSize; ++i)
            s += lines[i % 3];
        s.resize(kDataSize);
        return s;
    }();
    return data;
}

struct Algorithms {
    int cipher;
    const char* evpCipher;
    size_t keyLength;
    size_t ivLength;
    const char* digest;
    size_t macKeyLength;
};

constexpr Algorithms k3desMd5{SSH_CIPHER_3DES_CBC, "DES-EDE3-CBC", 24, 8, "MD5", 16};
constexpr Algorithms kArcfourSha1{SSH_CIPHER_ARCFOUR, "RC4", 16, 0, "SHA1", 20};

CSshPacketLayer::NewKeys Keys(const Algorithms& a)
{
    CSshPacketLayer::NewKeys k;
    k.cipher = a.cipher;
    k.key.assign(a.keyLength, 0x11);
    k.iv.assign(a.ivLength, 0x22);
    k.macDigest = a.digest;
    k.macKey.assign(a.macKeyLength, 0x33);
    return k;
}

void Switch(CSshPacketLayer& layer, CSshPacketLayer::Direction direction, const Algorithms& a)
{
    layer.SetNewKeys(direction, Keys(a));
    if (direction == CSshPacketLayer::SEND) {
        layer.StartPacket(21);
        layer.SendPacket();
        layer.Output().Clear();
    }
}

void Frame(CSshPacketLayer& layer, const std::string& data, size_t chunk)
{
    for (size_t pos = 0; pos < data.size(); pos += chunk) {
        size_t n = std::min(chunk, data.size() - pos);
        layer.StartPacket(94);
        layer.PutInt(0);
        layer.PutString(data.data() + pos, n);
        layer.SendPacket();
    }
}

void EngineSend(benchmark::State& state, const Algorithms& a)
{
    CSshPacketLayer layer;
    Switch(layer, CSshPacketLayer::SEND, a);
    const std::string& data = TerminalData();
    for (auto _ : state) {
        Frame(layer, data, kSendChunk);
        benchmark::DoNotOptimize(layer.Output().Data());
        layer.Output().Clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

void EngineReceive(benchmark::State& state, const Algorithms& a)
{
    const std::string& data = TerminalData();
    // The server's side writes the stream once per iteration outside the timing.
    CSshPacketLayer server, client;
    Switch(server, CSshPacketLayer::SEND, a);
    CSshPacketLayer::NewKeys k = Keys(a);
    client.SetNewKeys(CSshPacketLayer::RECEIVE, std::move(k));
    {
        CSshPacketLayer plain;
        plain.StartPacket(21);
        plain.SendPacket();
        client.AppendInput(plain.Output().Data(), plain.Output().Length());
        client.PollPacket();
    }
    size_t received = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Frame(server, data, kReceiveChunk);
        std::string wire(server.Output().View());
        server.Output().Clear();
        state.ResumeTiming();
        // Socket-sized reads, as the driver feeds them.
        for (size_t pos = 0; pos < wire.size(); pos += 8192) {
            client.AppendInput(reinterpret_cast<const uint8_t*>(wire.data()) + pos, std::min<size_t>(8192, wire.size() - pos));
            while (client.PollPacket() == 94) {
                uint32_t channel = 0;
                std::string_view bytes;
                client.GetInt(channel);
                client.GetStringView(bytes);
                received += bytes.size();
                benchmark::DoNotOptimize(bytes.data());
            }
        }
    }
    if (received != state.iterations() * data.size())
        state.SkipWithError("data lost");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

// The same cipher and MAC over the same bytes in one EVP call each.
void Raw(benchmark::State& state, const Algorithms& a)
{
    const std::string& data = TerminalData();
    std::string key(a.keyLength, 0x11), iv(a.ivLength, 0x22), macKey(a.macKeyLength, 0x33), out(data.size(), '\0');
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(SshLibContext(), a.evpCipher, nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex2(ctx, cipher, reinterpret_cast<const unsigned char*>(key.data()),
                        a.ivLength ? reinterpret_cast<const unsigned char*>(iv.data()) : nullptr, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    unsigned char mac[EVP_MAX_MD_SIZE];
    for (auto _ : state) {
        int n = 0;
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                          reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
        size_t macLength = 0;
        EVP_Q_mac(SshLibContext(), "HMAC", nullptr, a.digest, nullptr, macKey.data(), macKey.size(),
                  reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac, sizeof mac, &macLength);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(mac);
    }
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

} // namespace

BENCHMARK_CAPTURE(Raw, 3des_cbc_hmac_md5, k3desMd5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineSend, 3des_cbc_hmac_md5, k3desMd5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineReceive, 3des_cbc_hmac_md5, k3desMd5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Raw, arcfour_hmac_sha1, kArcfourSha1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineSend, arcfour_hmac_sha1, kArcfourSha1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineReceive, arcfour_hmac_sha1, kArcfourSha1)->Unit(benchmark::kMillisecond);
