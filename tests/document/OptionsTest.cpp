/*
 * Checks how changed options reach the document: the drawing aids with their warning about
 * existing joints, the options sheet with its OK and Cancel, and a change of physical units with
 * or without conversion. The tests script the user's side first, putting message box answers in
 * ui.messageAnswers and the sheet's behaviour in ui.optionsAnswer, then run the command and
 * compare settings, model and recorded messages. An answer must therefore be set before the call
 * that asks for it. A callback can apply changes to the document while the sheet is open, and its
 * return value decides whether the edited settings record is stored as well.
 */
#include "document/CommandIds.h"
#include "document/TrussTemplate.h"
#include "document/UserInteraction.h"
#include "model/Element.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Units.h"
#include "support/DocFixture.h"

#include <ostream>

namespace {

// Compared word for word in the test that answers No, so the double spaces between sentences
// count.
const QString kGridWarning = QStringLiteral(
    "Currently there are truss elements in the document.  Kestrana has used the previous grid properties to "
    "position and dimension these truss elements.  By changing the grid properties now, Kestrana may not "
    "accurately render or dimension future truss elements.  It is best to specify grid properties before you "
    "begin drawing a truss.  If you feel you need to adjust the grid, you should begin with a fresh "
    "document.  "
    "Press 'No' to leave the grid properties unchanged.  To accept the grid properties press 'Yes'.");

// AddJoints draws one member, which is enough to put two joints in the document and make a grid
// change questionable.
class Options : public DocFixture {
protected:
    void AddJoints() { CTrussBuilder(doc).AddMember(0, 0, 10, 0); }
    // The "Drawing Aids" page applied with the given change to the document's current values.
    TrussSettings ApplyAids(const std::function<void(TrussSettings&)>& change) {
        // A copy is edited, so the document still holds its old values when ApplyDrawingAids
        // compares the two. The copy is returned because the call can write to it: after a No it
        // carries the old resolution and scale again.
        TrussSettings aids = doc.Model().Settings();
        change(aids);
        doc.ApplyDrawingAids(aids);
        return aids;
    }
};

struct WarningCase {
    const char* name;
    bool joints;
    std::function<void(TrussSettings&)> change;
    bool warns;
    // GoogleTest finds this by argument lookup and prints the case name in a failure, in place of
    // the raw bytes of the struct.
    friend void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }
};

class GridWarning : public Options, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(GridWarning, OnlyANewResolutionOrScaleUnderExistingJointsIsAskedAbout) {
    if (GetParam().joints)
        AddJoints();
    // Yes is scripted for every case, so all changes are stored whether or not the question comes
    // up, and one comparison with the expected settings serves both kinds.
    ui.messageAnswers = {IDYES};
    TrussSettings expected = doc.Model().Settings();
    GetParam().change(expected);
    ApplyAids(GetParam().change);
    EXPECT_EQ(ui.messages.size(), GetParam().warns ? 1 : 0);
    EXPECT_EQ(doc.Model().Settings(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GridWarning,
    ::testing::Values(
        WarningCase{"ResolutionWithoutJoints", false, [](TrussSettings& s) { s.dGridResolution = 0.5; },
                    false},
        WarningCase{"ScaleWithoutJoints", false, [](TrussSettings& s) { s.dGridScale = 2.0; }, false},
        WarningCase{"DrawingUnitsWithJoints", true, [](TrussSettings& s) { s.nDrawingUnits = 6030; }, false},
        WarningCase{"LimitsWithJoints", true,
                    [](TrussSettings& s) {
                        s.dLimitX = 120.0;
                        s.dLimitY = 40.0;
                    },
                    false},
        WarningCase{"SameValuesWithJoints", true, [](TrussSettings&) {}, false},
        WarningCase{"ResolutionWithJoints", true, [](TrussSettings& s) { s.dGridResolution = 0.25; }, true},
        WarningCase{"ScaleWithJoints", true, [](TrussSettings& s) { s.dGridScale = 0.5; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Options, NoKeepsResolutionAndScaleButAppliesUnitsAndLimits) {
    AddJoints();
    ui.messageAnswers = {IDNO};
    const TrussSettings aids = ApplyAids([](TrussSettings& s) {
        s.dGridResolution = 0.5;
        s.dGridScale = 3.0;
        s.nDrawingUnits = 6030;
        s.dLimitX = 100.0;
        s.dLimitY = 50.0;
    });
    ASSERT_EQ(ui.messages, QStringList{kGridWarning});
    // The second button, No, is the default, so pressing Enter keeps the grid.
    EXPECT_EQ(ui.messageTypes.front(), MB_YESNO | MB_DEFBUTTON2);
    EXPECT_EQ(doc.Model().Settings().dGridResolution, 0.2);
    EXPECT_EQ(doc.Model().Settings().dGridScale, 1.0);
    // The caller's record is put back as well, so a page that goes on showing it does not display
    // the refused values.
    EXPECT_EQ(aids.dGridResolution, 0.2);
    EXPECT_EQ(aids.dGridScale, 1.0);
    EXPECT_EQ(doc.Model().Settings().nDrawingUnits, 6030);
    EXPECT_EQ(doc.Model().Settings().dLimitX, 100.0);
    EXPECT_EQ(doc.Model().Settings().dLimitY, 50.0);
    // 100 cm and 50 cm are 3937 and 1968 hundredths of an inch; 0.2 cm is 7 of them.
    EXPECT_EQ(doc.GetExtent(), CSize(3937, 1968));
    // 0.2 / 2.54 * 100 is 7.87, cut to 7 and not rounded to 8.
    EXPECT_EQ(doc.GetGridSpacing(), 7);
}

TEST_F(Options, YesTakesTheNewGridAndTheDrawingFollows) {
    AddJoints();
    ui.messageAnswers = {IDYES};
    ApplyAids([](TrussSettings& s) {
        s.dGridResolution = 0.5;
        s.dLimitX = 40.0;
    });
    EXPECT_EQ(doc.Model().Settings().dGridResolution, 0.5);
    // The width follows the new limit, 40 giving 4000 hundredths of an inch; the height keeps its
    // earlier 8000. A resolution of 0.5 likewise gives a spacing of 50.
    EXPECT_EQ(doc.GetExtent(), CSize(4000, 8000));
    EXPECT_EQ(doc.GetGridSpacing(), 50);
}

TEST_F(Options, ApplyFollowedByCancelKeepsWhatWasAppliedAndMarksTheDocument) {
    // The units go straight to the document, as Apply would send them, while the modulus is
    // changed only in the sheet's record. Returning false drops that record, so the units stay and
    // the modulus does not.
    ui.optionsAnswer = [](CKestranaDoc& d, TrussSettings& s) {
        d.ApplyPhysicalUnits(3010, 5030, 6020);
        s.dDefaultModulus = 200000.0;
        return false;
    };
    EXPECT_TRUE(doc.OnCommand(ID_EDIT_OPTIONS));
    EXPECT_EQ(ui.optionsSheets, 1);
    EXPECT_EQ(doc.Model().Settings().nUnitSystem, 5030);
    EXPECT_EQ(doc.Model().Settings().nLengthUnit, 6020);
    EXPECT_EQ(doc.Model().Settings().dDefaultModulus, 29500000.0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Options, OkStoresTheWholeRecordAndCancelUntouchedChangesNothing) {
    // No answer is scripted yet, so this first run stands for a sheet that is cancelled untouched.
    EXPECT_TRUE(doc.OnCommand(ID_EDIT_OPTIONS));
    EXPECT_FALSE(doc.IsModified());
    ui.optionsAnswer = [](CKestranaDoc&, TrussSettings& s) {
        s.dDefaultArea = 2.5;
        s.nAreaUnit = 7040;
        return true;
    };
    doc.OnOptions();
    EXPECT_EQ(doc.Model().Settings().dDefaultArea, 2.5);
    EXPECT_EQ(doc.Model().Settings().nAreaUnit, 7040);
    EXPECT_TRUE(doc.IsModified());
}

// The stiffness and the loads of the last Solve were built in the old units: after a change of units the
// next Solve must give what the saved model gives when it is solved afresh.
TEST_F(Options, AChangeOfUnitsMakesTheNextSolveStartAfresh) {
    // The two changes take different routes, one directly through ApplyPhysicalUnits and the other
    // through the settings record that OK stores, and both must discard the solution.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"unit system",
         [this] { doc.ApplyPhysicalUnits(Units::ENGLISH, Units::INCHES_POUNDS, Units::INCHES); }},
        {"modulus unit",
         [this] {
             ui.optionsAnswer = [](CKestranaDoc&, TrussSettings& s) {
                 s.nModulusUnit = Units::KPA;
                 return true;
             };
             doc.OnOptions();
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // The example is reopened for each change, so the second does not start from the units or
        // results left by the first.
        ASSERT_TRUE(doc.OnOpenDocument(KESTRANA_EXAMPLES "/bridge.trs").ok);
        doc.SolveTruss();
        ASSERT_TRUE(doc.Model().IsSolved());
        change();
        EXPECT_FALSE(doc.Model().IsSolved()) << "results of the old units stand";
        doc.SolveTruss();
        std::vector<double> forces;
        for (const auto& m : doc.Model().Members())
            forces.push_back(m->GetForce());
        const std::vector<double> fresh = FreshMemberForces();
        ASSERT_EQ(forces.size(), fresh.size());
        // The tolerance is relative for large forces and absolute for small ones: 5e-6 for a force
        // of 5000, but 1e-9 for any force below 1, where a relative bound would shrink towards
        // zero.
        for (size_t i = 0; i < forces.size(); ++i)
            EXPECT_NEAR(forces[i], fresh[i], 1e-9 * std::max(1.0, std::fabs(fresh[i]))) << i;
    }
}

} // namespace

namespace {

// A 6-panel Pratt bridge of 10 ft panels, 1000 lb at each inner bottom joint, solved in feet and pounds.
class UnitChange : public DocFixture {
protected:
    // Forces and x coordinates are recorded in the old units before the test changes them. The
    // scripted sheet then applies the new units and returns false, so whatever changes in the
    // document comes from ApplyPhysicalUnits and the answer to its question.
    UnitChange() {
        CTrussTemplate::Shape shape;
        shape.span = 60.0;
        shape.load = 1000.0;
        CTrussBuilder(doc).AddTemplate(CTrussTemplate::Make(shape));
        doc.SolveTruss();
        for (const auto& m : doc.Model().Members())
            forces.push_back(m->GetForce());
        for (const auto& j : doc.Model().Joints())
            xs.push_back(j->GetX());
        ui.optionsAnswer = [](CKestranaDoc& d, TrussSettings&) {
            d.ApplyPhysicalUnits(3010, 5030, 6020);
            return false;
        };
    }
    std::vector<double> forces;
    std::vector<double> xs;
};

TEST_F(UnitChange, YesConvertsAndTheSolutionGivesTheSameForcesInTheNewUnits) {
    ui.messageAnswers = {IDYES};
    // Positions must be copied before OnOptions runs, since the joints themselves would afterwards
    // show only the new state.
    const std::vector<CPoint> drawn = [this] {
        std::vector<CPoint> p;
        for (const auto& j : doc.Model().Joints())
            p.push_back(j->GetPos());
        return p;
    }();
    doc.OnOptions();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], "Convert the model's coordinates and loads to the new units?");
    // 1 ft = 0.3048 m and 1 lb = 4.4482216 N, so 1000 lb = 4.4482216 kN.
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(doc.Model().Joints()[i]->GetX(), xs[i] * 0.3048, 1e-9);
    EXPECT_NEAR(doc.Model().Forces()[0]->GetFy(), -4.4482216, 1e-6);
    // The scale shrinks by the same factor as the coordinates, which lets the drawing stay put: a
    // joint at 10 ft becomes 3.048 m, still ten steps of the scale.
    EXPECT_NEAR(doc.Model().Settings().dGridScale, 0.3048, 1e-12);
    EXPECT_EQ(doc.Model().Settings().nModulusUnit, 7080);
    EXPECT_EQ(doc.Model().Settings().nAreaUnit, 7040);
    // 29 500 000 psi = 203.395 GPa; 10 in^2 = 0.00645160 m^2.
    EXPECT_NEAR(doc.Model().Members()[0]->GetModulus(), 203.395, 1e-3);
    EXPECT_NEAR(doc.Model().Members()[0]->GetArea(), 0.0064516, 1e-9);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(doc.Model().Joints()[i]->GetPos(), drawn[i]) << "the drawing stays as it was";
    // Conversion drops the old results, so a new solve has to come before any force is read.
    EXPECT_FALSE(doc.Model().IsSolved());
    doc.SolveTruss();
    ASSERT_TRUE(doc.IsSolutionValid());
    // The old forces are in pounds and the new ones in kilonewtons, hence the factor 4.4482216e-3:
    // 1000 becomes 4.4482216.
    for (std::size_t i = 0; i < forces.size(); ++i)
        EXPECT_NEAR(doc.Model().Members()[i]->GetForce(), forces[i] * 4.4482216e-3, 1e-6) << i;
}

// After No the units change but the figures do not, so a joint at 10 ft is now at 10 m and the
// load of -1000 is read in the new force unit. The grid scale stays at 1.0 to match the unchanged
// coordinates.
TEST_F(UnitChange, NoRelabelsTheNumbersAsTheyAre) {
    ui.messageAnswers = {IDNO};
    doc.OnOptions();
    EXPECT_EQ(doc.Model().Settings().nUnitSystem, 5030);
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(doc.Model().Joints()[i]->GetX(), xs[i]);
    EXPECT_EQ(doc.Model().Forces()[0]->GetFy(), -1000.0);
    EXPECT_EQ(doc.Model().Settings().dGridScale, 1.0);
}

} // namespace
