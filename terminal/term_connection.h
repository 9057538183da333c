#pragma once
// One live connection of a terminal view: what the terminal sends goes
// through here, to the SSH session or queued for the socket. Whatever the
// link cannot take yet waits in a paced feed and goes out, in order, as the
// link drains, so a large paste neither fails nor sits in memory twice.
#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal/byte_queue.h"
#include "terminal/paced_feed.h"

class CTermConnection {
public:
    // The transport behind the connection, provided by the view.
    class Link {
    public:
        virtual ~Link() = default;
        // One non-blocking write to the socket: the count of bytes taken,
        // 0 when the socket would block, -1 on an error.
        virtual long WriteSocket(const uint8_t* bytes, size_t count) = 0;
        // Bytes for the SSH session: the count it took. Fewer than count
        // while the server takes no input; OnSendRoom follows once it may.
        virtual size_t SendSsh(const uint8_t* bytes, size_t count) = 0;
        // A socket write failed: the view disconnects, which destroys this
        // connection, and tells the user "無法傳送資料".
        virtual void OnSendFailed() = 0;
        // Closes the SSH session or the socket, whichever carries the data.
        virtual void CloseLink(bool ssh) = 0;
    };

    // Bytes the socket's queue holds at most; the rest waits in the feed.
    static constexpr size_t kQueueLimit = 64 * 1024;

    explicit CTermConnection(Link& link);
    CTermConnection(const CTermConnection&) = delete;
    CTermConnection& operator=(const CTermConnection&) = delete;
    ~CTermConnection();

    // Always succeeds: what the link cannot take now waits. May end in
    // OnSendFailed, as OnSend may.
    bool Send(const uint8_t* bytes, size_t count);
    bool Send(std::string&& bytes);
    // Writes the queued bytes; called at once by Send and again when the
    // socket can take more. May destroy this connection (OnSendFailed), so
    // the caller must not touch it afterwards.
    void OnSend();
    // The SSH session has room again: the feed goes on.
    void OnSendRoom();
    void Close();

    bool IsSsh() const { return m_bSsh; }
    void SetSsh(bool ssh) { m_bSsh = ssh; }
    const CByteQueue& Queue() const { return m_queue; }
    // Bytes not yet handed to the socket's queue or the session.
    size_t Waiting() const { return m_feed.Length(); }
    // Grows whenever the link takes waiting bytes.
    uint64_t HandedOn() const { return m_feed.HandedOn(); }

private:
    void Pump();
    void FeedSsh();
    void TopUpQueue();

    Link& m_link;
    bool m_bSsh = false;
    bool m_bClosed = false;
    CByteQueue m_queue;
    CPacedFeed m_feed;
};
