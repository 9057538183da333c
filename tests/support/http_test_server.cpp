#include "tests/support/http_test_server.h"

#include "platform/registry.h"
#include "platform/server_address.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zelto::test {

namespace {

std::string JsonString(const std::string& bytes)
{
    // Bytes as Latin-1 code points, which the server turns back into bytes.
    std::string out = "\"";
    for (const unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Reads the string value of "key" from one JSON line written by the server
// (json.dumps: ASCII only, \uXXXX escapes below 0x100 for the Latin-1 bytes).
std::string JsonField(const std::string& line, const std::string& key)
{
    const std::string tag = "\"" + key + "\": \"";
    size_t i = line.find(tag);
    if (i == std::string::npos)
        return {};
    std::string out;
    for (i += tag.size(); i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\') {
            out += line[i];
            continue;
        }
        const char e = line[++i];
        switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u':
            out += static_cast<char>(std::stoi(line.substr(i + 1, 4), nullptr, 16));
            i += 4;
            break;
        default: out += e; break;
        }
    }
    return out;
}

} // namespace

HttpTestServer::HttpTestServer()
{
    char tmpl[] = "/tmp/zelto-http-XXXXXX";
    if (!::mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp failed");
    m_dir = tmpl;
    SetRoutes({});
    const auto portFile = m_dir / "port";
    m_process = std::make_unique<ChildProcess>(
        std::vector<std::string>{"python3", std::string(ZELTO_FIXTURES_DIR) + "/http/http_server.py",
                                 (m_dir / "routes.json").string(), (m_dir / "log.jsonl").string(), portFile.string()},
        (m_dir / "server.log").string());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(portFile)) {
        if (std::chrono::steady_clock::now() > deadline || !m_process->Running())
            throw std::runtime_error("the HTTP test server did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream(portFile) >> m_port;
}

HttpTestServer::~HttpTestServer()
{
    m_process.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

std::string HttpTestServer::Address() const { return "127.0.0.1:" + std::to_string(m_port); }

std::string HttpTestServer::Url(const std::string& path) const { return "http://" + Address() + path; }

void HttpTestServer::SetRoutes(const std::map<std::string, HttpRoute>& routes)
{
    std::string json = "{";
    for (const auto& [path, route] : routes) {
        if (json.size() > 1)
            json += ",";
        json += JsonString(path) + ": {\"status\": " + std::to_string(route.status) + ", \"body\": "
            + JsonString(route.body) + ", \"hang\": " + (route.hang ? "true" : "false") + "}";
    }
    json += "}";
    const auto tmp = m_dir / "routes.json.tmp";
    std::ofstream(tmp, std::ios::binary) << json;
    std::filesystem::rename(tmp, m_dir / "routes.json");
}

std::vector<HttpRecord> HttpTestServer::Requests() const
{
    std::vector<HttpRecord> records;
    std::ifstream in(m_dir / "log.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.back() != '}')
            break;  // a line still being written
        records.push_back({JsonField(line, "method"), JsonField(line, "path"), JsonField(line, "body"),
                           JsonField(line, "content_type"), JsonField(line, "user_agent")});
    }
    return records;
}

bool HttpTestServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Requests().size() < count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void SetServerSetting(const std::string& name, const std::string& address)
{
    platform::HKEY key = nullptr;
    if (platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, platform::kServersKey, &key) != platform::ERROR_SUCCESS)
        throw std::runtime_error("cannot create the servers key");
    platform::RegSetValueEx(key, name, platform::REG_SZ, reinterpret_cast<const uint8_t*>(address.c_str()),
                            static_cast<uint32_t>(address.size() + 1));
    platform::RegCloseKey(key);
}

} // namespace zelto::test
