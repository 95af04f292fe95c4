#include "cli/ModelJson.h"

#include "analysis/Reaction.h"
#include "document/KestranaDoc.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"

#include <QJsonArray>

namespace {

QJsonValue SupportOf(const CJoint& joint) {
    if (joint.GetRoller() != nullptr)
        return QStringLiteral("roller");
    if (joint.GetHinge() != nullptr)
        return QStringLiteral("hinge");
    return QJsonValue::Null;
}

QJsonObject UnitsJson(const CKestranaDoc& doc) {
    return {{"system", doc.Settings().nUnitSystem},
            {"force", doc.GetForceUnitString()},
            {"length", doc.GetLengthUnitString()},
            {"modulus", doc.GetModulusUnitString()},
            {"area", doc.GetAreaUnitString()}};
}

QJsonObject SettingsJson(const TrussSettings& s) {
    return {{"nUnitFamily", s.nUnitFamily},         {"nUnitSystem", s.nUnitSystem},
            {"bSnapToGrid", s.bSnapToGrid},         {"bShowGrid", s.bShowGrid},
            {"dGridResolution", s.dGridResolution}, {"nLengthUnit", s.nLengthUnit},
            {"nDrawingUnits", s.nDrawingUnits},     {"dLimitX", s.dLimitX},
            {"dLimitY", s.dLimitY},                 {"dGridScale", s.dGridScale},
            {"dDefaultModulus", s.dDefaultModulus}, {"dDefaultArea", s.dDefaultArea},
            {"nModulusUnit", s.nModulusUnit},       {"nAreaUnit", s.nAreaUnit}};
}

QJsonArray JointsJson(const CKestranaDoc& doc) {
    QJsonArray joints;
    for (const auto& j : doc.Joints()) {
        joints.append(QJsonObject{{"name", j->GetName()},
                                  {"number", j->GetNumber()},
                                  {"x", j->GetX()},
                                  {"y", j->GetY()},
                                  {"dx", j->GetDispX()},
                                  {"dy", j->GetDispY()},
                                  {"support", SupportOf(*j)}});
    }
    return joints;
}

QJsonArray MembersJson(const CKestranaDoc& doc) {
    QJsonArray members;
    for (const auto& m : doc.Members()) {
        members.append(QJsonObject{{"name", m->GetName()},
                                   {"number", m->GetNumber()},
                                   {"joints", QJsonArray{m->GetJoint1()->GetName(), m->GetJoint2()->GetName()}},
                                   {"modulus", m->GetModulus()},
                                   {"area", m->GetArea()},
                                   {"length", m->GetLength()},
                                   {"force", m->GetForce()},
                                   {"stress", m->GetStress()}});
    }
    return members;
}

QJsonArray ForcesJson(const CKestranaDoc& doc) {
    QJsonArray forces;
    for (const auto& f : doc.Forces()) {
        QJsonValue joint = QJsonValue::Null;
        for (const auto& j : doc.Joints()) {
            if (j->GetForce() == f.get())
                joint = j->GetName();
        }
        double fx = 0.0;
        double fy = 0.0;
        f->GetComponents(fx, fy);
        forces.append(QJsonObject{{"joint", joint}, {"fx", fx}, {"fy", fy}, {"head_on_joint", f->IsHeadOnJoint()}});
    }
    return forces;
}

QJsonArray ReactionsJson(const CKestranaDoc& doc) {
    QJsonArray reactions;
    for (const auto& r : doc.Reactions()) {
        reactions.append(QJsonObject{{"joint", r->GetJoint()->GetName()},
                                     {"kind", r->GetKind() == KIND_ROLLER ? "roller" : "hinge"},
                                     {"rx", r->GetRx()},
                                     {"ry", r->GetRy()}});
    }
    return reactions;
}

} // namespace

QJsonObject ModelToJson(const CKestranaDoc& doc, bool withSettings) {
    QJsonObject root{{"units", UnitsJson(doc)},
                     {"solved", CElement::IsSolved()},
                     {"valid", doc.IsSolutionValid()},
                     {"joints", JointsJson(doc)},
                     {"members", MembersJson(doc)},
                     {"forces", ForcesJson(doc)},
                     {"reactions", ReactionsJson(doc)}};
    if (withSettings)
        root.insert("settings", SettingsJson(doc.Settings()));
    return root;
}
