/*
 * Streams a truss document as one JSON object, reading the model's lists without changing them.
 * WriteModelJson opens the outer object and calls a helper for each section; a helper writes its
 * own key and then the value, so it has to run while the object that takes the key is still open.
 * The writer keeps keys in the order given, so the order of the calls is what makes them
 * alphabetical. Displacements, member forces, stresses and reactions go through one gate that
 * turns them into null when the document holds no valid results.
 */
#include "cli/ModelJson.h"

#include "analysis/FreeMotion.h"
#include "cli/JsonWriter.h"
#include "document/KestranaDoc.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"

#include <unordered_map>

namespace {

// The type of the value picks the CJsonWriter::Value overload: a QString comes out quoted, a bool
// as true or false. Plain literals rely on the const char* overload, as a pointer would otherwise
// convert to bool before it converted to a string_view.
template <class T> void Field(CJsonWriter& json, const char* key, const T& value) {
    json.Key(key);
    json.Value(value);
}

// A result is null unless valid results stand: zeros would read as a solution.
void ResultField(CJsonWriter& json, const char* key, double value, const CKestranaDoc& doc) {
    // The key goes out in both cases, so a reader finds the same keys with and without results.
    json.Key(key);
    if (doc.AreResultsValid())
        json.Value(value);
    else
        json.Null();
}

// Gives the support as a word, and null for a joint that has neither kind.
void SupportOf(CJsonWriter& json, const CJoint& joint) {
    json.Key("support");
    // A joint with both is held by its hinge, as the solution treats it.
    if (joint.GetHinge() != nullptr)
        json.Value("hinge");
    else if (joint.GetRoller() != nullptr)
        json.Value("roller");
    else
        json.Null();
}

void UnitsJson(CJsonWriter& json, const CKestranaDoc& doc) {
    json.Key("units");
    json.BeginObject();
    Field(json, "area", doc.GetAreaUnitString());
    Field(json, "force", doc.GetForceUnitString());
    Field(json, "length", doc.GetLengthUnitString());
    Field(json, "modulus", doc.GetModulusUnitString());
    // A number, unlike the four strings above. It is repeated here so that it is present even when
    // the settings are left out.
    Field(json, "system", doc.Model().Settings().nUnitSystem);
    json.EndObject();
}

// The fields are listed by hand under their C++ names, so a field added to TrussSettings appears
// only once it has a line here, at its alphabetical place.
void SettingsJson(CJsonWriter& json, const TrussSettings& s) {
    json.Key("settings");
    json.BeginObject();
    Field(json, "bShowGrid", s.bShowGrid);
    Field(json, "bSnapToGrid", s.bSnapToGrid);
    Field(json, "dDefaultArea", s.dDefaultArea);
    Field(json, "dDefaultModulus", s.dDefaultModulus);
    Field(json, "dGridResolution", s.dGridResolution);
    Field(json, "dGridScale", s.dGridScale);
    Field(json, "dLimitX", s.dLimitX);
    Field(json, "dLimitY", s.dLimitY);
    Field(json, "nAreaUnit", s.nAreaUnit);
    Field(json, "nDrawingUnits", s.nDrawingUnits);
    Field(json, "nLengthUnit", s.nLengthUnit);
    Field(json, "nModulusUnit", s.nModulusUnit);
    Field(json, "nUnitFamily", s.nUnitFamily);
    Field(json, "nUnitSystem", s.nUnitSystem);
    json.EndObject();
}

void JointsJson(CJsonWriter& json, const CKestranaDoc& doc) {
    json.Key("joints");
    json.BeginArray();
    for (const auto& j : doc.Model().Joints()) {
        json.BeginObject();
        ResultField(json, "dx", j->GetDispX(), doc);
        ResultField(json, "dy", j->GetDispY(), doc);
        Field(json, "name", j->GetName());
        Field(json, "number", j->GetNumber());
        SupportOf(json, *j);
        Field(json, "x", j->GetX());
        Field(json, "y", j->GetY());
        json.EndObject();
    }
    json.EndArray();
}

void MembersJson(CJsonWriter& json, const CKestranaDoc& doc) {
    json.Key("members");
    json.BeginArray();
    for (const auto& m : doc.Model().Members()) {
        json.BeginObject();
        Field(json, "area", m->GetArea());
        ResultField(json, "force", m->GetForce(), doc);
        json.Key("joints");
        json.BeginArray();
        // Both ends are read without a check, so a member must have its two joints. Joint 1 comes
        // first, which keeps the direction of the member readable.
        json.Value(m->GetJoint1()->GetName());
        json.Value(m->GetJoint2()->GetName());
        json.EndArray();
        Field(json, "length", m->GetLength());
        Field(json, "modulus", m->GetModulus());
        Field(json, "name", m->GetName());
        Field(json, "number", m->GetNumber());
        ResultField(json, "stress", m->GetStress(), doc);
        json.EndObject();
    }
    json.EndArray();
}

void ForcesJson(CJsonWriter& json, const CKestranaDoc& doc) {
    // The link is stored on the joint, which points at its force. Turning it round once gives each
    // force below a single lookup instead of a search through the joints.
    std::unordered_map<const CForce*, const CJoint*> jointOf;
    jointOf.reserve(doc.Model().Forces().size());
    for (const auto& j : doc.Model().Joints()) {
        // If two joints pointed at one force, emplace would keep the first of them.
        if (j->GetForce() != nullptr)
            jointOf.emplace(j->GetForce(), j.get());
    }
    json.Key("forces");
    json.BeginArray();
    for (const auto& f : doc.Model().Forces()) {
        double fx = 0.0;
        double fy = 0.0;
        f->GetComponents(fx, fy);
        json.BeginObject();
        // Loads are input, not results, so they are written whether or not a solution stands.
        Field(json, "fx", fx);
        Field(json, "fy", fy);
        Field(json, "head_on_joint", f->IsHeadOnJoint());
        json.Key("joint");
        // A force that no joint points at gets null for its joint.
        if (const auto it = jointOf.find(f.get()); it != jointOf.end())
            json.Value(it->second->GetName());
        else
            json.Null();
        json.EndObject();
    }
    json.EndArray();
}

void ReactionsJson(CJsonWriter& json, const CKestranaDoc& doc) {
    json.Key("reactions");
    json.BeginArray();
    for (const auto& r : doc.Model().Reactions()) {
        json.BeginObject();
        Field(json, "joint", r->GetJoint()->GetName());
        // Whatever is not KIND_ROLLER is written as a hinge, so a new kind of reaction needs its
        // own case here.
        Field(json, "kind", r->GetKind() == KIND_ROLLER ? "roller" : "hinge");
        ResultField(json, "rx", r->GetRx(), doc);
        ResultField(json, "ry", r->GetRy(), doc);
        json.EndObject();
    }
    json.EndArray();
}

// How a truss that Solve could not hold can move; empty after a solution that held.
void UnstableJson(CJsonWriter& json, const CKestranaDoc& doc) {
    json.Key("unstable");
    json.BeginArray();
    // Written with Field, not ResultField: the list is meant for a truss without a solution, where
    // the gate would blank the numbers.
    for (const CJointMotion& m : doc.GetFreeMotion()) {
        json.BeginObject();
        Field(json, "dx", m.dx);
        Field(json, "dy", m.dy);
        Field(json, "joint", m.pJoint->GetName());
        json.EndObject();
    }
    json.EndArray();
}

} // namespace

// Returns nothing about the device: the caller learns of a failed write from Finish. A new section
// has to be called at its alphabetical place, as units stands before unstable.
void WriteModelJson(CJsonWriter& json, const CKestranaDoc& doc, bool withSettings) {
    json.BeginObject();
    ForcesJson(json, doc);
    JointsJson(json, doc);
    MembersJson(json, doc);
    ReactionsJson(json, doc);
    if (withSettings)
        SettingsJson(json, doc.Model().Settings());
    Field(json, "solved", doc.Model().IsSolved());
    UnitsJson(json, doc);
    UnstableJson(json, doc);
    Field(json, "valid", doc.IsSolutionValid());
    json.EndObject();
}
