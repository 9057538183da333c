#pragma once
// The document: no data of its own, only the command table, each command
// with its handler and its enabling test.
class CBbsCatalog;
class CCatalogDocHost;

class CDerOzavezaDoc {
public:
    CDerOzavezaDoc(CBbsCatalog& catalog, CCatalogDocHost& frame) : m_catalog(catalog), m_frame(frame) {}

    // True when the table holds the command.
    static bool Handles(int id);
    void OnCommand(int id);
    bool IsEnabled(int id) const;

private:
    CBbsCatalog& m_catalog;
    CCatalogDocHost& m_frame;
};
