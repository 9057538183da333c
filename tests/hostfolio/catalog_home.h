#pragma once
// A temporary HOME with an install folder named in the registry, a fake
// "zelto" there that records each start's arguments, and a catalogue on fake
// controls.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hostfolio/bbs_catalog.h"
#include "tests/hostfolio/fake_catalog_controls.h"
#include "tests/support/temp_home.h"

namespace zelto::test {

class CatalogHome {
public:
    CatalogHome();
    ~CatalogHome();

    const std::filesystem::path& Install() const { return m_install; }
    std::filesystem::path Favorites() const;
    void WriteInstallFile(const std::string& name, const std::string& bytes) const;
    std::string ReadInstallFile(const std::string& name) const;

    // Makes the catalogue, hands it the fake controls (which loads it) and
    // fills the tree, as the program's start does.
    CBbsCatalog& Start();
    CBbsCatalog& Catalog() { return *m_catalog; }
    FakeCatalogControls& Controls() { return m_controls; }
    // Saves and drops the catalogue.
    void Stop();

    // The argument lists the fake zelto was started with, waiting (bounded)
    // until there are at least count of them.
    std::vector<std::vector<std::string>> WaitForStarts(size_t count) const;

private:
    TempHome m_home;
    std::filesystem::path m_install;
    FakeCatalogControls m_controls;
    std::unique_ptr<CBbsCatalog> m_catalog;
};

// Sets a value under an HKLM key, creating the key.
void StoreMachineString(const std::string& subKey, const std::string& name, const std::string& value);
void CreateMachineKey(const std::string& subKey);

} // namespace zelto::test
