/*
 * Solves one triangular truss, hands student answers to the checker and compares its marks, joint
 * imbalances and hint with values worked out by hand. The fixture solves in its constructor, so
 * the checks have forces to compare with; the tests vary the entries on the sheet and, once, its
 * rules. A mark concerns one entry alone, while an imbalance sums the entered forces at a joint.
 * The last test needs no truss and parses force text by itself.
 */
#include "analysis/AnswerCheck.h"

#include "analysis/ForceEntry.h"
#include "model/Units.h"
#include "support/DocFixture.h"
#include "support/IsoscelesTriangle.h"

#include <cmath>

namespace {

// The isosceles triangle, solved.
class Triangle : public DocFixture {
protected:
    Triangle() {
        BuildIsoscelesTriangle(doc);
        doc.SolveTruss();
    }

    static AnswerEntry Entry(const char* item, const char* text, EAnswerSense sense = EAnswerSense::None) {
        return {item, text, sense, EAnswerMark::Unchecked, 0};
    }

    // Replaces the sheet's entries but leaves its rules, so tolerances set beforehand apply to the
    // later calls in the same test.
    CAnswerCheck Check(std::vector<AnswerEntry> entries) {
        sheet.SetEntries(std::move(entries));
        return CAnswerCheck(doc.Model().Joints(), doc.Model().Members(), doc.Model().Reactions(),
                            doc.Model().Settings().nUnitSystem, sheet);
    }

    // Every force of the truss, as a student who solved it right writes them.
    static std::vector<AnswerEntry> AllRight() {
        // The order matters, since other tests reach these by index. At A they balance: the 625 lb
        // of A-C has components of 375 and 500, which cancel the 375 of A-B and the 500 of A:ry.
        return {Entry("A-B", "375", EAnswerSense::Tension),
                Entry("B-C", "625", EAnswerSense::Compression),
                Entry("A-C", "625", EAnswerSense::Compression),
                Entry("A:rx", "0"),
                Entry("A:ry", "500"),
                Entry("B:ry", "500")};
    }

    static QStringList Flagged(const CAnswerCheck& check) {
        QStringList joints;
        for (const JointImbalance& off : check.Imbalances())
            joints << off.joint;
        return joints;
    }

    CAnswerSheet sheet;
};

TEST_F(Triangle, EachEntryIsMarkedAgainstTheForcesWorkedOutByHand) {
    using S = EAnswerSense;
    using M = EAnswerMark;
    // Against 625, 628 is 0.5 % off and correct, 650 and 600 are 4 % off and close, 590 is 5.6 %
    // off and wrong. A minus sign means compression, so -625 with Compression agrees with itself
    // and is not turned twice, while a bare 650 reads as tension. Near zero, against 0.625 lb,
    // 0.03 is 4.8 % and close, 0.04 is 6.4 % and wrong.
    const struct {
        const char* item;
        const char* text;
        S sense;
        M mark;
    } cases[] = {
        {"A-C", "625", S::Compression, M::Correct},
        {"A-C", "0.625 kip", S::Compression, M::Correct},
        {"A-C", "2780 N", S::Compression, M::Correct}, // 624.97 lb
        {"A-C", "-625", S::None, M::Correct},
        {"A-C", "-625", S::Compression, M::Correct},
        {"A-C", "628", S::Compression, M::Correct},
        {"A-C", "650", S::Compression, M::Close},
        {"A-C", "600", S::Compression, M::Close},
        {"A-C", "590", S::Compression, M::Wrong},
        {"A-C", "625", S::Tension, M::WrongSense},
        {"A-C", "650", S::None, M::WrongSense},
        {"A-C", "625 kN", S::Compression, M::WrongUnits}, // the number is right in lb
        {"A-C", "0.625", S::Compression, M::WrongUnits},  // right in kip, typed against lb
        {"A-C", "2.78", S::Compression, M::WrongUnits},   // right in kN
        {"A-C", "625 psi", S::Compression, M::Wrong},     // no force unit
        {"A-C", "six hundred", S::Compression, M::Wrong},
        {"A-B", "375", S::Tension, M::Correct},
        {"A-B", "3.75e2 lbs", S::None, M::Correct},
        {"A:ry", "500", S::None, M::Correct},
        {"A:ry", "-500", S::None, M::WrongSense},
        {"A:rx", "0", S::None, M::Correct},
        // Near zero, against a thousandth of the largest force (0.625 lb), and no sense or unit to be wrong.
        {"A:rx", "0.005", S::None, M::Correct},
        {"A:rx", "-0.03", S::None, M::Close},
        {"A:rx", "-0.04", S::None, M::Wrong},
        {"A:rx", "20", S::None, M::Wrong},
        {"B:ry", "500 lb", S::None, M::Correct},
    };
    for (const auto& c : cases) {
        const CAnswerCheck check = Check({Entry(c.item, c.text, c.sense)});
        ASSERT_EQ(check.Marks().size(), 1u);
        EXPECT_EQ(check.Marks()[0], c.mark) << c.item << " " << c.text;
    }
    // Entry starts an answer as Unchecked, and an item the truss lacks keeps that mark instead of
    // being called wrong.
    EXPECT_EQ(Check({Entry("X-Y", "1")}).Marks()[0], M::Unchecked) << "not in the truss";
}

TEST_F(Triangle, TheInstructorsTolerancesDecide) {
    // 650 is 4 % off, now within the 5 % for correct; 580 is 7.2 % off, within the 10 % for close.
    sheet.SetRules({0.05, 0.10, true});
    EXPECT_EQ(Check({Entry("A-C", "650", EAnswerSense::Compression)}).Marks()[0], EAnswerMark::Correct);
    EXPECT_EQ(Check({Entry("A-C", "580", EAnswerSense::Compression)}).Marks()[0], EAnswerMark::Close);
}

TEST_F(Triangle, OneWrongValueFlagsExactlyTheJointsAtItsEnds) {
    EXPECT_TRUE(Check(AllRight()).Imbalances().empty());
    // A member's force acts at both its ends, a reaction at one joint, hence two names or one. 625
    // kN is about 140,500 lb, so it upsets A and C although the number is right.
    const struct {
        std::size_t entry;
        const char* text;
        QStringList joints;
    } cases[] = {
        {0, "300", {"A", "B"}}, {1, "700", {"B", "C"}}, {2, "625 kN", {"A", "C"}},
        {4, "400", {"A"}},      {5, "-500", {"B"}},
    };
    for (const auto& c : cases) {
        std::vector<AnswerEntry> entries = AllRight();
        entries[c.entry].text = c.text;
        const CAnswerCheck check = Check(entries);
        EXPECT_EQ(Flagged(check), c.joints) << c.text;
        EXPECT_EQ(check.GetHint()->joint, c.joints.front()) << c.text;
        EXPECT_EQ(check.GetHint()->item, entries[c.entry].item) << c.text;
    }
    std::vector<AnswerEntry> entries = AllRight();
    entries[0].text = "300"; // the base: ΣFx at A is 300 - 375 = -75 lb
    const CAnswerCheck check = Check(entries);
    ASSERT_EQ(check.Imbalances().size(), 2u);
    EXPECT_TRUE(check.Imbalances()[0].bOffX);
    EXPECT_FALSE(check.Imbalances()[0].bOffY);
    EXPECT_NEAR(check.Imbalances()[0].dSumX, -75.0, 1e-9);
}

TEST_F(Triangle, AJointIsJudgedOnlyWhenEveryForceOnItIsGiven) {
    std::vector<AnswerEntry> entries = AllRight();
    entries[0].text = "300";
    // The half-open range removes entries 3 and 4, A:rx and A:ry, which leaves B:ry last for the
    // pop_back below.
    entries.erase(entries.begin() + 3, entries.begin() + 5); // A's reaction is not given
    EXPECT_EQ(Flagged(Check(entries)), QStringList({"B"}));
    entries.pop_back(); // nor B's
    // C still has both its members given and A-B does not reach it, so it balances; A and B each
    // lack a reaction.
    EXPECT_TRUE(Check(entries).Imbalances().empty());
    EXPECT_EQ(Check(entries).GetHint()->joint, "A") << "the hint still points at the wrong entry";
    EXPECT_FALSE(Check(AllRight()).GetHint().has_value());
}

TEST(ForceEntry, NumbersWithAndWithoutUnits) {
    const struct {
        const char* text;
        bool ok;
        double value;
        // 0 stands for no unit typed, where the parsed unit system is absent.
        int32_t system;
    } cases[] = {
        {"12.5 kN", true, 12.5, Units::METERS_KN},
        {"12.5kn", true, 12.5, Units::METERS_KN},
        {" -3e3 lb ", true, -3000, Units::FEET_POUNDS},
        {"40 kips", true, 40, Units::FEET_KIPS},
        {".5", true, 0.5, 0},
        {"+7.", true, 7, 0},
        {"12,5", false, 0, 0},
        {"1e999", false, 0, 0},
        {"", false, 0, 0},
        {"kN", false, 0, 0},
        {"5 furlongs", false, 0, 0},
        {"5 k N", false, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<CForceEntry> e = CForceEntry::Parse(c.text);
        ASSERT_EQ(e.has_value(), c.ok) << c.text;
        if (!e)
            continue;
        // The number stays in the unit typed, so it is compared exactly; In does the converting.
        EXPECT_EQ(e->dValue, c.value) << c.text;
        EXPECT_EQ(e->unitSystem.value_or(0), c.system) << c.text;
    }
    EXPECT_NEAR(CForceEntry::Parse("1 kip")->In(Units::METERS_KN), 4.448222, 1e-6);
}

} // namespace
