#pragma once
// One live connection of a terminal view: what the terminal sends goes
// through here, to the SSH session or queued for the socket.
#include <cstddef>
#include <cstdint>

#include "terminal/byte_queue.h"

class CTermConnection {
public:
    // The transport behind the connection, provided by the view.
    class Link {
    public:
        virtual ~Link() = default;
        // One non-blocking write to the socket: the count of bytes taken,
        // 0 when the socket would block, -1 on an error.
        virtual long WriteSocket(const uint8_t* bytes, size_t count) = 0;
        // Bytes for the SSH session.
        virtual void SendSsh(const uint8_t* bytes, size_t count) = 0;
        // A socket write failed: the view disconnects, which destroys this
        // connection, and tells the user "無法傳送資料".
        virtual void OnSendFailed() = 0;
        // Closes the SSH session or the socket, whichever carries the data.
        virtual void CloseLink(bool ssh) = 0;
    };

    explicit CTermConnection(Link& link);
    CTermConnection(const CTermConnection&) = delete;
    CTermConnection& operator=(const CTermConnection&) = delete;
    ~CTermConnection();

    // Always succeeds: what the socket cannot take now stays queued.
    bool Send(const uint8_t* bytes, size_t count);
    // Writes the queued bytes; called at once by Send and again when the
    // socket can take more. May destroy this connection (OnSendFailed), so
    // the caller must not touch it afterwards.
    void OnSend();
    void Close();

    bool IsSsh() const { return m_bSsh; }
    void SetSsh(bool ssh) { m_bSsh = ssh; }
    const CByteQueue& Queue() const { return m_queue; }

private:
    Link& m_link;
    bool m_bSsh = false;
    bool m_bClosed = false;
    CByteQueue m_queue;
};
