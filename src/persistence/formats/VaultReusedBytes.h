#pragma once

#include <QByteArray>

// A byte buffer kept from one rendering to the next on the same thread. A large document is written
// into megabytes of text; a buffer taken from the system for each rendering and given back after it
// is faulted in again page by page every time, which costs more wall time than writing the text. The
// buffer keeps the room of the largest rendering so far. A rendering nested inside another one (an
// object whose writer renders) gets a buffer of its own, so the outer one is never overwritten; so does
// a rendering while an earlier result still shares the kept bytes, through the array's own copy on write.
// Each Tag has its own buffer.
template <class Tag> class TVaultReusedBytes {
public:
    TVaultReusedBytes() : m_kept(!s_inUse) {
        if (!m_kept) return;
        s_inUse = true;
        s_bytes.resize(0);
    }
    ~TVaultReusedBytes() {
        if (m_kept) s_inUse = false;
    }
    TVaultReusedBytes(const TVaultReusedBytes&) = delete;
    TVaultReusedBytes& operator=(const TVaultReusedBytes&) = delete;

    // Empty when the scope starts.
    QByteArray& Bytes() { return m_kept ? s_bytes : m_own; }

private:
    static inline thread_local QByteArray s_bytes;
    static inline thread_local bool s_inUse = false;
    const bool m_kept;
    QByteArray m_own;
};
