/*
 * Gives document tests lookups by name, name lists in model order, and a round trip through the
 * saved form.
 */
#include "support/DocFixture.h"

#include "model/Joint.h"
#include "model/Member.h"
#include "platform/Archive.h"

// Returns the first match, or null; the document keeps ownership.
CJoint* DocFixture::JointNamed(const QString& name) const {
    for (const auto& j : doc.Model().Joints()) {
        if (j->GetName() == name)
            return j.get();
    }
    return nullptr;
}

CMember* DocFixture::MemberNamed(const QString& name) const {
    for (const auto& m : doc.Model().Members()) {
        if (m->GetName() == name)
            return m.get();
    }
    return nullptr;
}

QStringList DocFixture::JointNames() const {
    QStringList names;
    for (const auto& j : doc.Model().Joints())
        names.append(j->GetName());
    return names;
}

QStringList DocFixture::MemberNames() const {
    QStringList names;
    for (const auto& m : doc.Model().Members())
        names.append(m->GetName());
    return names;
}

QByteArray DocFixture::SavedBytes() {
    CArchive ar = CArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Buffer();
}

// Shows whether a save holds all that the solution depends on: nothing but the bytes passes from
// the tested document to the new one.
std::vector<double> DocFixture::FreshMemberForces() {
    // A separate scripted user keeps the second document's messages out of the test's own records.
    // It is declared first so that it outlives the document using it.
    CScriptedInteraction quiet;
    CKestranaDoc fresh(quiet);
    fresh.OnNewDocument();
    CArchive ar = CArchive::ForLoading(SavedBytes());
    fresh.Serialize(ar);
    fresh.SolveTruss();
    std::vector<double> forces;
    for (const auto& m : fresh.Model().Members())
        forces.push_back(m->GetForce());
    return forces;
}
