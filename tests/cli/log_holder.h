/*
 * Takes a POSIX record lock on a file when constructed, lets a test append while holding it, and
 * drops it in Release or on destruction; the lock belongs to the process, so it only keeps out
 * other processes.
 */
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

// Holds "Vantrel.log" under a write lock, as another running copy holds it while it writes a
// block.
class LogHolder {
  public:
    explicit LogHolder(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND, 0666)) {
        // The zeroed l_len stretches the lock to the end of the file, however far it grows.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_SETLK does not wait: if another process holds the lock, Locked() is simply false.
        m_locked = m_fd >= 0 && ::fcntl(m_fd, F_SETLK, &lock) == 0;
    }
    ~LogHolder() {
        if (m_fd >= 0) ::close(m_fd);
    }
    LogHolder(const LogHolder&) = delete;
    LogHolder& operator=(const LogHolder&) = delete;

    bool Locked() const { return m_locked; }
    bool Write(const std::string& bytes) {
        return ::write(m_fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    void Release() {
        struct flock lock {};
        lock.l_type = F_UNLCK;
        lock.l_whence = SEEK_SET;
        ::fcntl(m_fd, F_SETLK, &lock);
    }

  private:
    int m_fd;
    bool m_locked = false;
};
