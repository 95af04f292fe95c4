/*
 * Works the method of joints on a solved model and delivers it as JSON, as text or as report
 * pages. Run builds the statics truss from the document, walks it once and uses the same truss and
 * walk for each output, so that file, text and result agree. WriteJson opens one object and calls
 * a helper for each section; a helper writes its own keys and closes what it opened, so the order
 * of the calls is the order in the file. Members and joints travel through the walk as indices
 * into that truss and become names only when written. Pages makes a walk of its own.
 */
#include "cli/JointsCommand.h"

#include "analysis/MethodOfJoints.h"
#include "analysis/StaticsTruss.h"
#include "cli/HandEquationJson.h"
#include "cli/JsonWriter.h"
#include "platform/SafeFileWriter.h"
#include "reports/HandMethodInput.h"
#include "reports/HandMethodMessages.h"
#include "reports/JointsPages.h"
#include "reports/JointsText.h"

#include <cstdio>

namespace {

template <class T> void Field(CJsonWriter& json, const char* key, const T& value) {
    json.Key(key);
    json.Value(value);
}

const char* KindName(CHandEquation::EKind kind) {
    switch (kind) {
    case CHandEquation::EKind::ForceX:
        return "x";
    case CHandEquation::EKind::ForceY:
        return "y";
    default:
        return "moment";
    }
}

// The key of a force in a step's results: the member's name, or the reaction's symbol ("A_x").
QString ResultKey(const CStaticsTruss& truss, const CHandUnknown& force) {
    return force.IsMember() ? truss.MemberAt(force.index).name : force.Symbol(truss);
}

void EquationJson(CJsonWriter& json, const CStaticsTruss& truss, const CJointsText& text,
                  const CHandEquation& e) {
    json.BeginObject();
    Field(json, "direction", KindName(e.Kind()));
    // Only a moment equation has a centre; for the force directions the key is absent, not null.
    if (e.Kind() == CHandEquation::EKind::Moment)
        Field(json, "about", truss.JointAt(e.About()).name);
    WriteEquationTerms(json, truss, e);
    Field(json, "text", text.Equation(e, false));
    json.EndObject();
}

void Equations(CJsonWriter& json, const CStaticsTruss& truss, const CJointsText& text,
               const std::vector<CHandEquation>& equations) {
    json.Key("equations");
    json.BeginArray();
    for (const CHandEquation& e : equations)
        EquationJson(json, truss, text, e);
    json.EndArray();
}

void Names(CJsonWriter& json, const char* key, const std::vector<QString>& names) {
    json.Key(key);
    json.BeginArray();
    for (const QString& n : names)
        json.Value(n);
    json.EndArray();
}

void ZeroForceJson(CJsonWriter& json, const CStaticsTruss& truss, const CJointsWalk& walk) {
    json.Key("zero_force");
    json.BeginArray();
    for (const CZeroForceMember& z : walk.zeroForce) {
        json.BeginObject();
        Field(json, "member", truss.MemberAt(z.member).name);
        Field(json, "joint", truss.JointAt(z.joint).name);
        Field(json, "rule", z.rule == CZeroForceMember::ERule::TwoMembers ? "two-members" : "third-of-three");
        json.EndObject();
    }
    json.EndArray();
}

void ReactionsJson(CJsonWriter& json, const CStaticsTruss& truss, const CJointsWalk& walk,
                   const CJointsText& text) {
    json.Key("reactions");
    json.BeginObject();
    Field(json, "from", walk.reactionsFirst ? "whole truss" : "joints");
    Equations(json, truss, text, walk.reactionEquations);
    json.Key("values");
    json.BeginArray();
    for (int j = 0; j < static_cast<int>(truss.Joints().size()); ++j) {
        double rx = 0.0, ry = 0.0;
        // ReactionAt fills rx and ry; where it returns false the joint is left out, so that it is
        // not mistaken for a support with zero reactions.
        if (!walk.ReactionAt(truss, j, rx, ry))
            continue;
        json.BeginObject();
        Field(json, "joint", truss.JointAt(j).name);
        Field(json, "rx", rx);
        Field(json, "ry", ry);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void StepsJson(CJsonWriter& json, const CStaticsTruss& truss, const CJointsWalk& walk,
               const CJointsText& text) {
    json.Key("steps");
    json.BeginArray();
    for (const CJointStep& s : walk.steps) {
        json.BeginObject();
        Field(json, "joint", truss.JointAt(s.joint).name);
        std::vector<QString> names;
        for (int c : s.candidates)
            names.push_back(truss.JointAt(c).name);
        Names(json, "candidates", names);
        // The vector is used again for the unknowns; without the clear the candidates' names would
        // appear among them.
        names.clear();
        for (const CHandUnknown& u : s.unknowns)
            names.push_back(ResultKey(truss, u));
        Names(json, "unknowns", names);
        Equations(json, truss, text, s.equations);
        json.Key("results");
        json.BeginObject();
        for (const CHandUnknown& u : s.unknowns) {
            // Key takes a view that owns nothing, so the UTF-8 bytes are held in a local until it
            // has copied them.
            const QByteArray key = ResultKey(truss, u).toUtf8();
            json.Key(std::string_view(key.constData(), static_cast<size_t>(key.size())));
            // Looked up by unknown, so the results come out in the order of "unknowns", and each
            // unknown of the step needs an entry.
            json.Value(s.results.at(u));
        }
        json.EndObject();
        json.Key("check");
        // checkEquation is an index into the step's equations, negative when the step has no
        // check. With 0, the first equation's direction is written beside the residual.
        if (s.checkEquation < 0) {
            json.Null();
        } else {
            json.BeginObject();
            Field(json, "direction", KindName(s.equations[static_cast<size_t>(s.checkEquation)].Kind()));
            Field(json, "residual", s.checkResidual);
            json.EndObject();
        }
        json.EndObject();
    }
    json.EndArray();
}

void ChecksJson(CJsonWriter& json, const CStaticsTruss& truss, const CJointsWalk& walk) {
    json.Key("checks");
    json.BeginArray();
    for (const CJointCheck& c : walk.checks) {
        json.BeginObject();
        Field(json, "joint", truss.JointAt(c.joint).name);
        Field(json, "residual_x", c.residualX);
        Field(json, "residual_y", c.residualY);
        json.EndObject();
    }
    json.EndArray();
}

const char* ReasonName(CWalkBlock::EReason reason) {
    switch (reason) {
    case CWalkBlock::EReason::NoMembers:
        return "no members";
    case CWalkBlock::EReason::Mechanism:
        return "mechanism";
    case CWalkBlock::EReason::Indeterminate:
        return "indeterminate";
    default:
        return "no order";
    }
}

void BlockedJson(CJsonWriter& json, const CStaticsTruss& truss, const CJointsWalk& walk,
                 const CJointsText& text) {
    // Written for an unblocked walk too, as null, so that a script finds the key in every result.
    json.Key("blocked");
    if (!walk.blocked) {
        json.Null();
        return;
    }
    json.BeginObject();
    Field(json, "kind", ReasonName(walk.blocked->reason));
    // A refused walk is explained by the text's opening, one that stopped on the way by its
    // blocked passage; Run makes the same choice for standard error. The lines are joined because
    // the key holds a single string.
    const QStringList why = walk.IsRefused() ? text.Opening() : text.Blocked();
    Field(json, "reason", why.join(QLatin1Char(' ')));
    std::vector<QString> names;
    for (int j : walk.blocked->joints)
        names.push_back(truss.JointAt(j).name);
    Names(json, "joints", names);
    names.clear();
    for (int m : walk.blocked->section)
        names.push_back(truss.MemberAt(m).name);
    Names(json, "section", names);
    // The excess is given only for an indeterminate truss; for the other reasons the key is
    // absent.
    if (walk.blocked->reason == CWalkBlock::EReason::Indeterminate)
        Field(json, "degree", truss.Excess());
    json.EndObject();
}

void AgreementJson(CJsonWriter& json, const CStaticsTruss& truss, const CJointsWalk& walk) {
    // Three answers: null when no comparison was made, true when it found no mismatch, false when
    // it found one or more. Without the null, the empty list of a walk that was not compared would
    // read as agreement.
    json.Key("agrees_with_stiffness");
    if (!walk.compared)
        json.Null();
    else
        json.Value(walk.mismatches.empty());
    json.Key("mismatches");
    json.BeginArray();
    for (const CHandMismatch& m : walk.mismatches) {
        json.BeginObject();
        WriteForceKeys(json, truss, m.force);
        Field(json, "method_of_joints", m.hand);
        Field(json, "stiffness", m.stiffness);
        json.EndObject();
    }
    json.EndArray();
}

// False when the file could not be opened, written or committed; all of these fall through to the
// one message at the end.
bool WriteJson(const QString& path, const CStaticsTruss& truss, const CJointsWalk& walk) {
    CSafeFileWriter file(path);
    if (file.Open()) {
        const CJointsText text(truss, walk);
        CJsonWriter json(file);
        json.BeginObject();
        json.Key("units");
        json.BeginObject();
        Field(json, "force", truss.ForceUnit());
        Field(json, "length", truss.LengthUnit());
        json.EndObject();
        Field(json, "complete", walk.IsComplete());
        BlockedJson(json, truss, walk, text);
        ZeroForceJson(json, truss, walk);
        ReactionsJson(json, truss, walk, text);
        StepsJson(json, truss, walk, text);
        ChecksJson(json, truss, walk);
        AgreementJson(json, truss, walk);
        json.EndObject();
        // Finish must come first: it sends the last buffered bytes to the file and reports whether
        // any write failed, so that a file with missing output is not committed.
        if (json.Finish() && file.Commit())
            return true;
    }
    std::fprintf(stderr, "%s\n",
                 qPrintable(HandMessage(EHandMessage::NotWritten).arg(path, file.ErrorString())));
    return false;
}

} // namespace

std::unique_ptr<IReportAppendix> CJointsCommand::Pages(const CKestranaDoc& doc) {
    const CStaticsTruss truss = HandMethodTruss(doc);
    // Only the finished lines go to the pages. The temporary walk lives until the end of this
    // statement, long enough for All to be called.
    return std::make_unique<CJointsPages>(CJointsText(truss, CMethodOfJoints::Walk(truss)).All());
}

// A failed write outranks a blocked walk: Unwritten is returned before the reason is looked at. A
// blocked walk still has its working written.
CJointsCommand::EResult CJointsCommand::Run(const CKestranaDoc& doc, const std::optional<QString>& jsonPath,
                                            const std::optional<QString>& textPath) {
    const CStaticsTruss truss = HandMethodTruss(doc);
    const CJointsWalk walk = CMethodOfJoints::Walk(truss);
    const CJointsText text(truss, walk);
    // Starts as true when no JSON was asked for. A failure here does not keep the text file from
    // being tried.
    bool written = !jsonPath || WriteJson(*jsonPath, truss, walk);
    if (textPath) {
        QString error;
        if (!text.WriteTo(*textPath, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            written = false;
        }
    } else if (!jsonPath) {
        // The join puts line ends only between the lines, so the last one is added by hand.
        const QByteArray out = (text.All().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    }
    if (!written)
        return EResult::Unwritten;
    // A walk that disagrees with the stiffness solution is no answer to hand out.
    const QStringList why = walk.blocked               ? (walk.IsRefused() ? text.Opening() : text.Blocked())
                            : !walk.mismatches.empty() ? text.Comparison()
                                                       : QStringList();
    // No reason is left when the walk was not blocked and has no mismatches; a block is reported
    // ahead of any mismatch.
    if (why.isEmpty())
        return EResult::Complete;
    std::fprintf(stderr, "%s\n", why.join(QLatin1Char(' ')).toUtf8().constData());
    return EResult::Blocked;
}
