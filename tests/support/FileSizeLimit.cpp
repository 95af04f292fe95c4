/*
 * Lowers the soft file size limit of a process and ignores the signal that comes with passing it.
 */
#include "FileSizeLimit.h"

CFileSizeLimit::CFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_previous);
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error instead.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit is kept, since an unprivileged process could not raise it again when
    // restoring.
    const rlimit limit{bytes, m_previous.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
}

CFileSizeLimit::~CFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

void CFileSizeLimit::ApplyInChild(rlim_t bytes) {
    // An ignored signal stays ignored across exec, so the started program inherits this too.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}
