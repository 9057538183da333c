#pragma once
// A terminal view for the fuzz targets: a link table of 100 entries and a
// connection that takes every byte.
#include <vector>

#include "terminal/telnet_protocol.h"
#include "terminal/term_connection.h"
#include "terminal/term_screen_owner.h"

class FuzzOwner : public CTermScreenOwner {
public:
    int CellWidth() const override { return 8; }
    int CellHeight() const override { return 16; }
    int LinkCount() const override { return static_cast<int>(links.size()); }
    LinkRegion& LinkAt(int index) override { return links[static_cast<size_t>(index)]; }
    bool AddLink(const LinkRegion& link) override
    {
        if (links.size() >= 100)
            return false;
        links.push_back(link);
        return true;
    }
    const KeyDef& KeyTable() const override { return keys; }
    void SendBreak() override {}
    void NotifyMessageCome() override {}
    void ResizeTerm(int columns, int rows) override
    {
        if (telnet)
            telnet->Screen().Resize(columns, rows);
    }

    std::vector<LinkRegion> links;
    KeyDef keys;
    CTelnetProtocol* telnet = nullptr;
};

class NullLink : public CTermConnection::Link {
public:
    long WriteSocket(const uint8_t*, size_t count) override { return static_cast<long>(count); }
    size_t SendSsh(const uint8_t*, size_t count) override { return count; }
    void OnSendFailed() override {}
    void CloseLink(bool) override {}
};

