// Random sequences of the document's editing actions, each checked against what a student must be able to
// trust: results shown as valid are those of a fresh solve of the saved model, saving and reopening gives
// the same model, and no joint moves unless it was edited. Fixed seeds here; KESTRANA_MODEL_STEPS makes the
// run longer (make soak).
#include "analysis/SolveOutcome.h"
#include "document/CommandIds.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"
#include "model/Units.h"
#include "platform/Archive.h"
#include "platform/CmdUI.h"
#include "support/DocFixture.h"

#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <random>

namespace {

constexpr size_t kMaxMembers = 60;

struct Results {
    bool valid = false;
    bool failed = false;
    std::vector<double> values;
};

// Every result of the model in a fixed order: member forces and stresses, joint displacements, reactions.
Results ResultsOf(const CKestranaDoc& doc) {
    Results r{doc.AreResultsValid(), doc.Model().IsSolved() && !doc.IsSolutionValid(), {}};
    for (const auto& m : doc.Model().Members()) {
        r.values.push_back(m->GetForce());
        r.values.push_back(m->GetStress());
    }
    for (const auto& j : doc.Model().Joints()) {
        r.values.push_back(j->GetDispX());
        r.values.push_back(j->GetDispY());
    }
    for (const auto& reaction : doc.Model().Reactions()) {
        r.values.push_back(reaction->GetRx());
        r.values.push_back(reaction->GetRy());
    }
    return r;
}

using Coordinates = std::map<QString, std::pair<double, double>>;

Coordinates CoordinatesOf(const CKestranaDoc& doc) {
    Coordinates c;
    for (const auto& j : doc.Model().Joints())
        c[j->GetName()] = {j->GetX(), j->GetY()};
    return c;
}

class ModelBased : public DocFixture {
protected:
    // A document read from bytes, as a file opened in another window.
    struct Reader {
        CScriptedInteraction ui;
        CKestranaDoc doc{ui};
        explicit Reader(const QByteArray& bytes) {
            doc.OnNewDocument();
            CArchive ar = CArchive::ForLoading(bytes);
            doc.Serialize(ar);
        }
    };

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    CJoint* AnyJoint() {
        const auto& joints = doc.Model().Joints();
        return joints.empty() ? nullptr : joints[static_cast<size_t>(Pick(static_cast<int>(joints.size())))].get();
    }
    bool Enabled(unsigned id) {
        CCmdUI cmd;
        cmd.m_nID = id;
        return doc.OnUpdateCommand(cmd) && cmd.m_bEnabled;
    }

    // One action of the student's, chosen at random; returns its name.
    const char* Step() {
        CTrussBuilder b(doc);
        switch (Pick(15)) {
        case 0:
            b.AddMember(Pick(7), Pick(5), Pick(7), Pick(5));
            return "add member";
        case 1:
            // Between two joints there are: a truss that stands keeps standing.
            if (CJoint* from = AnyJoint()) {
                const CJoint* to = AnyJoint();
                b.AddMember(from->GetX(), from->GetY(), to->GetX(), to->GetY());
            }
            return "add member between joints";
        case 2:
            if (CJoint* j = AnyJoint())
                b.AddForce(j->GetX(), j->GetY(), 100 * (Pick(11) - 5), 100 * (Pick(11) - 5), Pick(2) == 0);
            return "add force";
        case 3:
            if (CJoint* j = AnyJoint(); j && !j->GetHinge())
                b.AddHinge(j->GetX(), j->GetY());
            return "add hinge";
        case 4:
            if (CJoint* j = AnyJoint(); j && !j->GetRoller())
                b.AddRoller(j->GetX(), j->GetY(), Pick(3) * 0.5235987755982988);
            return "add roller";
        case 5:
            if (!doc.DrawList().empty() && Pick(3) == 0) {
                CElement* e = doc.DrawList()[static_cast<size_t>(Pick(static_cast<int>(doc.DrawList().size())))];
                doc.ClearSelection();
                doc.AddToSelection(e);
                doc.OnEditDelete();
            }
            return "delete";
        case 6:
            if (!doc.Model().Members().empty()) {
                CMember* m = doc.Model().Members()[static_cast<size_t>(Pick(static_cast<int>(doc.Model().Members().size())))].get();
                doc.Model().SetMaterial(*m, m->GetModulus(), 1.0 + Pick(10));
            }
            return "edit member";
        case 7:
            if (!doc.Model().Forces().empty()) {
                CForce* f = doc.Model().Forces()[static_cast<size_t>(Pick(static_cast<int>(doc.Model().Forces().size())))].get();
                doc.Model().SetForceComponents(*f, 100 * (Pick(11) - 5) + 50, 100 * (Pick(11) - 5));
            }
            return "edit force";
        case 8: {
            static const int32_t systems[][3] = {{Units::ENGLISH, Units::FEET_POUNDS, Units::FEET},
                                                 {Units::ENGLISH, Units::INCHES_KIPS, Units::INCHES},
                                                 {Units::SI, Units::METERS_KN, Units::METERS}};
            const auto& s = systems[Pick(3)];
            doc.ApplyPhysicalUnits(s[0], s[1], s[2]);
            ui.optionsAnswer = [modulus = Units::PSI + 10 * Pick(4)](CKestranaDoc&, TrussSettings& settings) {
                settings.nModulusUnit = modulus;
                return true;
            };
            doc.OnOptions();
            return "options";
        }
        case 9:
            if (Enabled(ID_VIEW_DEFLECTED)) {
                doc.OnCommand(ID_VIEW_DEFLECTED);
                doc.OnCommand(ID_VIEW_NORMAL);
            }
            return "deflected and back";
        case 10:
            if (Pick(2) == 0)
                doc.OnEditUndo();
            else
                doc.OnEditRedo();
            return "undo or redo";
        case 11: {
            const QString path = m_dir.filePath(QStringLiteral("model.trs"));
            EXPECT_TRUE(doc.OnSaveDocument(path).ok);
            EXPECT_TRUE(doc.OnOpenDocument(path).ok);
            return "save and reopen";
        }
        default:
            doc.SolveTruss();
            return "solve";
        }
    }

    void Check(const char* step) {
        const QByteArray bytes = doc.TakeSnapshot().bytes;
        Reader saved(bytes);
        // (b) The model read back is the model.
        ASSERT_EQ(saved.doc.TakeSnapshot().bytes, bytes) << step;
        // (a) What is shown as solved is what a fresh solve of the saved model gives.
        const Results shown = ResultsOf(doc);
        if (shown.valid || shown.failed) {
            const ESolveOutcome outcome = saved.doc.SolveTruss();
            const Results fresh = ResultsOf(saved.doc);
            ASSERT_EQ(shown.failed, outcome == ESolveOutcome::Singular || outcome == ESolveOutcome::NonFinite)
                << step;
            if (shown.valid) {
                ++m_nCompared;
                ASSERT_EQ(shown.values.size(), fresh.values.size()) << step;
                for (size_t i = 0; i < shown.values.size(); ++i)
                    ASSERT_NEAR(shown.values[i], fresh.values[i], 1e-9 * std::max(1.0, std::fabs(fresh.values[i])))
                        << step << " result " << i;
            }
        }
    }

    // A bridge that stands, so that many steps have valid results to compare.
    void StartEpisode() {
        doc.OnNewDocument();
        CTrussBuilder b(doc);
        b.AddPrattBridge(3, 2, 2);
        b.AddHinge(0, 0);
        b.AddRoller(6, 0, 0.0);
        b.AddForce(2, 0, 0, -1000);
        doc.CommitStep();
    }

    void Run(unsigned seed, int steps) {
        m_random.seed(seed);
        StartEpisode();
        for (int i = 0; i < steps; ++i) {
            // Long runs start afresh now and then, so that every step stays as quick as the first.
            if (doc.Model().Members().size() > kMaxMembers)
                StartEpisode();
            const Coordinates before = CoordinatesOf(doc);
            const char* step = Step();
            doc.CommitStep();
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << i << " " << step);
            Check(step);
            // (c) No joint that stayed moved: no step here edits a joint's coordinates.
            for (const auto& [name, xy] : CoordinatesOf(doc)) {
                const auto was = before.find(name);
                if (was != before.end()) {
                    ASSERT_EQ(xy, was->second) << name.toStdString();
                }
            }
            if (HasFatalFailure())
                return;
            ++m_nSteps;
        }
    }

    std::mt19937 m_random;
    QTemporaryDir m_dir;
    long m_nSteps = 0;
    long m_nCompared = 0;
};

TEST_F(ModelBased, RandomEditingKeepsResultsModelAndJointsTrue) {
    const int steps = qEnvironmentVariableIsSet("KESTRANA_MODEL_STEPS")
                          ? qEnvironmentVariableIntValue("KESTRANA_MODEL_STEPS")
                          : 300;
    for (unsigned seed : {1u, 2u, 3u}) {
        Run(seed, steps);
        if (HasFatalFailure())
            return;
    }
    RecordProperty("steps", static_cast<int>(m_nSteps));
    std::printf("model-based steps checked: %ld, of which %ld with valid results compared\n", m_nSteps,
                m_nCompared);
}

} // namespace
