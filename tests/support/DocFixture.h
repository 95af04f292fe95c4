#pragma once

#include "ScriptedInteraction.h"
#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"

#include <gtest/gtest.h>
#include <vector>

// A new document with a scripted user, and a builder that sketches on its grid.
class DocFixture : public ::testing::Test {
protected:
    DocFixture() { doc.OnNewDocument(); }

    CJoint* JointNamed(const QString& name) const;
    CMember* MemberNamed(const QString& name) const;
    QStringList JointNames() const;
    QStringList MemberNames() const;
    // The document's bytes as a save would write them.
    QByteArray SavedBytes();
    // The member forces, in list order, of another document that reads the saved bytes and solves them, as
    // the command-line tool would.
    std::vector<double> FreshMemberForces();

    CScriptedInteraction ui;
    CKestranaDoc doc{ui};
};
