/*
 * Works out the member forces along a cut through the truss and writes the working as JSON, as a
 * text file or to standard output. Run reads the points, makes the cut, settles the side and
 * passes them to CMethodOfSections::Work; the outputs and the final result are all read from the
 * one CSectionWork that comes back. Output is written before the outcome is judged, so a cut that
 * gives no forces still leaves its working behind.
 */
#include "cli/SectionCommand.h"

#include "analysis/MethodOfSections.h"
#include "analysis/StaticsTruss.h"
#include "cli/CliCommon.h"
#include "cli/HandEquationJson.h"
#include "cli/JsonWriter.h"
#include "platform/SafeFileWriter.h"
#include "reports/HandMethodInput.h"
#include "reports/HandMethodMessages.h"
#include "reports/SectionText.h"

#include <cstdio>

namespace {

template <class T> void Field(CJsonWriter& json, const char* key, const T& value) {
    json.Key(key);
    json.Value(value);
}

// A line needs two points, so at least four numbers, and an even count: "0,5,10,5" gives (0,5) and
// (10,5), while "0,5,10,5,12" gives none.
std::optional<std::vector<CSectionCut::Point>> CutPoints(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 4 || parts.size() % 2 != 0)
        return std::nullopt;
    std::vector<CSectionCut::Point> points;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        bool okX = false, okY = false;
        const double x = parts[i].trimmed().toDouble(&okX);
        const double y = parts[i + 1].trimmed().toDouble(&okY);
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
            return std::nullopt;
        points.push_back({x, y});
    }
    return points;
}

// Writes two numbers as an array, or null when they do not apply. The caller's a and b are
// evaluated in both cases, so they must be valid expressions even when present is false.
void Pair(CJsonWriter& json, const char* key, bool present, double a, double b) {
    json.Key(key);
    if (!present) {
        json.Null();
        return;
    }
    json.BeginArray();
    json.Value(a);
    json.Value(b);
    json.EndArray();
}

void EquationJson(CJsonWriter& json, const CStaticsTruss& truss, const CSectionText& text,
                  const CHandEquation& e) {
    using EKind = CHandEquation::EKind;
    json.BeginObject();
    Field(json, "kind", e.IsMoment() ? "moment" : "force");
    // An equation of kind Moment is about a joint, whose coordinates are looked up; another moment
    // equation carries its point in VectorX and VectorY. About is used as a joint index only when
    // this holds.
    const bool atJoint = e.Kind() == EKind::Moment;
    Pair(json, "about", e.IsMoment(), atJoint ? truss.JointAt(e.About()).x : e.VectorX(),
         atJoint ? truss.JointAt(e.About()).y : e.VectorY());
    // A ForceX equation gives [1, 0], a ForceY equation [0, 1], and another force equation its own
    // vector. Since this asks the opposite of the pair above, one of "about" and "direction" is
    // null and the other is filled.
    Pair(json, "direction", !e.IsMoment(),
         e.Kind() == EKind::ForceX   ? 1.0
         : e.Kind() == EKind::ForceY ? 0.0
                                     : e.VectorX(),
         e.Kind() == EKind::ForceX   ? 0.0
         : e.Kind() == EKind::ForceY ? 1.0
                                     : e.VectorY());
    WriteEquationTerms(json, truss, e);
    Field(json, "text", text.Equation(e, true));
    json.EndObject();
}

void Forces(CJsonWriter& json, const char* key, const CStaticsTruss& truss,
            const CHandEquation::Values& values) {
    json.Key(key);
    json.BeginObject();
    for (const auto& [force, value] : values) {
        // The values can hold forces that are not members; they are left out, as the object is
        // keyed by member name.
        if (force.IsMember()) {
            json.Key(truss.MemberAt(force.index).name.toStdString());
            json.Value(value);
        }
    }
    json.EndObject();
}

void WorkJson(CJsonWriter& json, const CStaticsTruss& truss, const CSectionWork& w) {
    const CSectionText text(truss, w);
    json.BeginObject();
    json.Key("units");
    json.BeginObject();
    Field(json, "force", truss.ForceUnit());
    Field(json, "length", truss.LengthUnit());
    json.EndObject();
    Field(json, "complete", w.IsComplete());
    json.Key("cut");
    json.BeginArray();
    for (int m : w.cut.CutMembers())
        json.Value(truss.MemberAt(m).name);
    json.EndArray();
    json.Key("side");
    json.BeginArray();
    for (int j : w.SideJoints())
        json.Value(truss.JointAt(j).name);
    json.EndArray();
    json.Key("equations");
    json.BeginArray();
    for (const CSectionStep& s : w.steps)
        EquationJson(json, truss, text, s.equation);
    json.EndArray();
    Forces(json, "results", truss, w.values);
    json.Key("unresolved");
    json.BeginArray();
    for (const CHandUnknown& u : w.unresolved)
        json.Value(truss.MemberAt(u.index).name);
    json.EndArray();
    Forces(json, "other_side", truss, w.otherSide);
    // Three answers: null when no comparison was made, true when it found no mismatch, false when
    // it found one.
    json.Key("agrees_with_stiffness");
    if (w.compared)
        json.Value(w.mismatches.empty());
    else
        json.Null();
    json.Key("blocked");
    if (w.blocked) {
        json.BeginObject();
        Field(json, "reason", text.Refusal());
        json.EndObject();
    } else {
        json.Null();
    }
    json.EndObject();
}

bool WriteJson(const QString& path, const CStaticsTruss& truss, const CSectionWork& w) {
    CSafeFileWriter file(path);
    if (file.Open()) {
        CJsonWriter json(file);
        WorkJson(json, truss, w);
        // Finish sends what the writer still holds in its buffer, so it has to come before the
        // commit. When it fails, the commit is skipped.
        if (json.Finish() && file.Commit())
            return true;
    }
    Err(HandMessage(EHandMessage::NotWritten).arg(path, file.ErrorString()));
    return false;
}

} // namespace

CSectionCommand::EResult CSectionCommand::Run(const CKestranaDoc& doc, const Request& request) {
    const std::optional<std::vector<CSectionCut::Point>> points = CutPoints(request.cut);
    if (!points) {
        Err(QStringLiteral("--cut takes the points of the cut line as X1,Y1,X2,Y2[,X3,Y3...]: %1")
                .arg(request.cut));
        return EResult::BadRequest;
    }
    const CStaticsTruss truss = HandMethodTruss(doc);
    const CSectionCut cut = CSectionCut::Make(truss, *points);
    // A negative side means that none was asked for, and the choice is left to the work.
    int side = -1;
    if (!request.side.isEmpty()) {
        const int joint = truss.FindJoint(request.side);
        if (joint < 0) {
            Err(QStringLiteral("The model has no joint %1.").arg(request.side));
            return EResult::BadRequest;
        }
        side = cut.SideOf(joint);
        // SideOf is negative for a joint on neither side. That is blamed on the joint only when
        // the cut itself is sound; otherwise the run goes on, so that the problem of the cut can
        // be reported instead.
        if (side < 0 && cut.Problem() == CSectionCut::EProblem::None) {
            Err(QStringLiteral("Joint %1 is on no member, so on neither side of the cut.").arg(request.side));
            return EResult::BadRequest;
        }
    }
    const CSectionWork work = CMethodOfSections::Work(truss, cut, side);
    const CSectionText text(truss, work);
    // No JSON path counts as written. A failed JSON file does not stop the text from being written
    // below.
    bool written = !request.jsonPath || WriteJson(*request.jsonPath, truss, work);
    if (request.textPath) {
        QString error;
        if (!text.WriteTo(*request.textPath, &error)) {
            Err(error);
            written = false;
        }
    } else if (!request.jsonPath) {
        const QByteArray out = (text.All().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    }
    // A failed write outranks the outcome of the work: a blocked cut whose file could not be
    // written returns Unwritten.
    if (!written)
        return EResult::Unwritten;
    // Work can be incomplete without being blocked; the opening lines of the text then serve as
    // the reason.
    if (!work.IsComplete()) {
        Err(work.blocked ? text.Refusal() : text.Opening().join(QLatin1Char(' ')));
        return EResult::Blocked;
    }
    // Forces were found for the whole cut but differ from the stiffness solution, so they are not
    // passed off as complete.
    if (!work.mismatches.empty()) {
        Err(text.Checks().join(QLatin1Char(' ')));
        return EResult::Blocked;
    }
    return EResult::Complete;
}
