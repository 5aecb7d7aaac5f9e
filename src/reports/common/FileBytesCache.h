#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

// What a report makes of a file (a parsed layout, a decoded picture), kept for each file and made again
// only when the file's bytes differ from those it was made from: reports are made again and again from
// the same files, and comparing the bytes catches a change that keeps the file's size and time.
template <typename T> class TFileBytesCache {
public:
    // The thing made of the file named key, whose bytes are now `bytes`; `make` builds it from them,
    // outside the lock, when none was made from the same bytes. A null result is not kept.
    template <typename Make> std::shared_ptr<T> Get(const QString& key, const QByteArray& bytes, Make make) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (auto found = m_known.find(key); found != m_known.end() && found->second.first == bytes)
                return found->second.second;
        }
        std::shared_ptr<T> made = make();
        if (made) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_known[key] = {bytes, made};
        }
        return made;
    }

private:
    std::mutex m_mutex;
    std::map<QString, std::pair<QByteArray, std::shared_ptr<T>>> m_known;
};
