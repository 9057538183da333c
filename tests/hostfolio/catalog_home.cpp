#include "tests/hostfolio/catalog_home.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/folders.h"
#include "platform/registry.h"

namespace zelto::test {

void CreateMachineKey(const std::string& subKey)
{
    platform::HKEY key = nullptr;
    ASSERT_EQ(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, subKey, &key), platform::ERROR_SUCCESS);
    platform::RegCloseKey(key);
}

void StoreMachineString(const std::string& subKey, const std::string& name, const std::string& value)
{
    platform::HKEY key = nullptr;
    ASSERT_EQ(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, subKey, &key), platform::ERROR_SUCCESS);
    platform::RegSetValueEx(key, name, platform::REG_SZ, reinterpret_cast<const uint8_t*>(value.c_str()),
                            static_cast<uint32_t>(value.size() + 1));
    platform::RegCloseKey(key);
}

CatalogHome::CatalogHome() : m_install(m_home.Root() / "install")
{
    std::filesystem::create_directories(m_install);
    StoreMachineString("Software\\Zelto", "Path", m_install.string());
    const std::filesystem::path zelto = m_install / "zelto";
    // One line per start: the arguments separated by a unit separator.
    std::ofstream(zelto) << "#!/bin/sh\n"
                            "out=\"$(dirname \"$0\")/starts.log\"\n"
                            "line=\"$(printf '%s\\037' \"$@\")\"\n"
                            "printf '%s\\n' \"$line\" >> \"$out\"\n";
    std::filesystem::permissions(zelto, std::filesystem::perms::owner_all);
}

CatalogHome::~CatalogHome() { m_catalog.reset(); }

std::filesystem::path CatalogHome::Favorites() const
{
    const std::string folder = platform::FavoritesFolder();
    return folder.substr(0, folder.size() - 1);
}

void CatalogHome::WriteInstallFile(const std::string& name, const std::string& bytes) const
{
    std::ofstream(m_install / name, std::ios::binary) << bytes;
}

std::string CatalogHome::ReadInstallFile(const std::string& name) const
{
    std::ifstream in(m_install / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

CBbsCatalog& CatalogHome::Start()
{
    m_catalog = std::make_unique<CBbsCatalog>();
    m_controls.Attach(m_catalog.get());
    m_catalog->SetControls(&m_controls);
    m_catalog->FillTree();
    return *m_catalog;
}

void CatalogHome::Stop()
{
    m_catalog->SaveAll();
    m_controls.TreeDeleteAll();
    m_controls.ListDeleteAll();
    m_controls.Attach(nullptr);
    m_catalog.reset();
}

std::vector<std::vector<std::string>> CatalogHome::WaitForStarts(size_t count) const
{
    std::vector<std::vector<std::string>> starts;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (true) {
        starts.clear();
        std::ifstream in(m_install / "starts.log");
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> args;
            std::string arg;
            for (const char c : line) {
                if (c == '\037') {
                    args.push_back(arg);
                    arg.clear();
                } else {
                    arg += c;
                }
            }
            starts.push_back(args);
        }
        if (starts.size() >= count || std::chrono::steady_clock::now() > deadline)
            return starts;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace zelto::test
