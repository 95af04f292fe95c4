#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process can grow beyond the limit: a write past it fails as on a full disk
// (the system's "File too large"), with no disk to fill and no mount to make.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes);
    ~CFileSizeLimit();
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    // For a child process, between fork and exec: the limit without the signal that would end the child.
    static void ApplyInChild(rlim_t bytes);

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};
