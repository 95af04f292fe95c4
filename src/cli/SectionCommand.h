#pragma once

#include <QString>
#include <optional>

class CKestranaDoc;

// `kestrana-cli section`: the method of sections on a cut given by its points, written as JSON for scripts,
// as text to a file, or as text to standard output when neither is named.
class CSectionCommand {
public:
    struct Request {
        // "X1,Y1,X2,Y2[,X3,Y3...]" in the model's length unit.
        QString cut;
        // A joint on the side to keep; the smaller side when empty.
        QString side;
        std::optional<QString> jsonPath;
        std::optional<QString> textPath;
    };
    // Blocked: the cut or the truss gives no forces, or the forces disagree with the stiffness solution (the
    // reason on standard error); BadRequest: the cut or the side cannot be read (the reason on standard
    // error).
    enum class EResult { Complete, Blocked, Unwritten, BadRequest };

    static EResult Run(const CKestranaDoc& doc, const Request& request);
};
