#pragma once

#include "reports/ReportAppendix.h"

#include <QString>
#include <memory>
#include <optional>

class CKestranaDoc;

// `kestrana-cli joints`: the method of joints worked on a solved model, written as JSON for scripts, as
// text to a file, or as text to standard output when neither is named.
class CJointsCommand {
public:
    // Blocked: refused, stopped short, or at odds with the stiffness solution (the reason on standard error).
    enum class EResult { Complete, Blocked, Unwritten };

    static EResult Run(const CKestranaDoc& doc, const std::optional<QString>& jsonPath,
                       const std::optional<QString>& textPath);
    // The working as pages for the printed report.
    static std::unique_ptr<IReportAppendix> Pages(const CKestranaDoc& doc);
};
