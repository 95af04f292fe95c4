/*
 * Pins the byte layout of the records that forces, supports, joints and members write, and checks
 * what they rebuild when they read one. StoreRecord and LoadRecord call an element's Serialize on
 * a bare archive, so those records carry no class tag; the test of object records goes through
 * WriteObject and ReadObject and covers the tags. Expected bytes are spelled out as little-endian
 * hex in file order, so a change of field order or width shows up here. Derived values such as
 * bounds are compared with those of an element built in memory. Joint names come from a shared
 * counter, which is reset before names are compared.
 */
#include "ModelTestSupport.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RollerSupport.h"

#include <gtest/gtest.h>

namespace {

// Element 5; bound (1, 2, 3, 4); head on joint 1; free (150, -100); joint (100, -100); Fx 10.0;
// Fy -2.5; angle 0.5.
const QByteArray kForceRecord = QByteArray::fromHex("05000000"
                                                    "01000000020000000300000004000000"
                                                    "01000000"
                                                    "960000009cffffff"
                                                    "640000009cffffff"
                                                    "0000000000002440"
                                                    "00000000000004c0"
                                                    "000000000000e03f");

// The record is 64 bytes long: 4 for the index, 16 for the bound, 4 for the flag, two points of 8
// and three doubles of 8. A remainder of 0 shows that all of it was consumed. Its bound (1, 2, 3,
// 4) and its angle 0.5 do not fit the two points, which lie on a level line, so a value merely
// copied from the file is caught.
TEST(SerializeTest, ForceRecordFieldByField) {
    CForce force;
    ASSERT_EQ(LoadRecord(force, kForceRecord), 0);
    EXPECT_EQ(force.GetIndex(), 5);
    // The bound spans the points exactly in x, 100 to 150, and reaches 11 to either side of their
    // y of -100.
    EXPECT_EQ(force.GetBoundingRect(), CRect(100, -111, 150, -89)) << "recomputed on request";
    EXPECT_TRUE(force.IsHeadOnJoint());
    EXPECT_EQ(force.GetKind(), KIND_FORCE_HEAD);
    EXPECT_EQ(force.GetFreePoint(), CPoint(150, -100));
    EXPECT_EQ(force.GetJointPoint(), CPoint(100, -100));
    EXPECT_EQ(force.GetFx(), 10.0);
    EXPECT_EQ(force.GetFy(), -2.5);

    // The bound and the angle follow from the two points at once, so that drawing the force changes nothing:
    // bound (100, -111, 150, -89), angle 0.
    CForce loaded;
    // A second object is loaded because the bound of the first has already been asked for; here
    // the stored bytes show the bound as Serialize left it.
    LoadRecord(loaded, kForceRecord);
    EXPECT_EQ(loaded.GetAngle(), 0.0);
    // Only the bound at bytes 4 to 19 and the angle in the last eight bytes differ from
    // kForceRecord; -111 is written as 91ffffff and -89 as a7ffffff.
    EXPECT_EQ(StoreRecord(loaded), QByteArray::fromHex("05000000"
                                                       "6400000091ffffff96000000a7ffffff"
                                                       "01000000"
                                                       "960000009cffffff"
                                                       "640000009cffffff"
                                                       "0000000000002440"
                                                       "00000000000004c0"
                                                       "0000000000000000"));
}

// Only the value 1 puts the head on the joint; 2 is read as tail, just like 0, and not as a
// general true.
TEST(SerializeTest, ForceKindFromTheFlag) {
    const std::pair<char, int16_t> cases[] = {
        {0, KIND_FORCE_TAIL}, {1, KIND_FORCE_HEAD}, {2, KIND_FORCE_TAIL}};
    for (const auto& [flag, kind] : cases) {
        QByteArray record = kForceRecord;
        // Offset 20 is the low byte of the flag, after the index (4 bytes) and the bound (16). The
        // three bytes above it are 0, so the number read is exactly the value of the case.
        record[20] = flag;
        CForce force;
        LoadRecord(force, record);
        EXPECT_EQ(force.GetKind(), kind) << int(flag);
        EXPECT_EQ(force.IsHeadOnJoint(), kind == KIND_FORCE_HEAD);
    }
}

// The joint point stands at bytes 28 to 35 and again at 40 to 47. The first copy is (1, 1) and the
// second (6, -6), so the loaded point tells which one wins, and storing then writes the winner to
// both places.
TEST(SerializeTest, HingeRecordHoldsTheJointPointTwiceAndTheSecondCounts) {
    // Element 2; bound (0, -10, 20, 0); direction (5, -50); joint (1, 1); size 7; joint (6, -6); angle 0.
    const QByteArray record = QByteArray::fromHex("02000000"
                                                  "00000000f6ffffff1400000000000000"
                                                  "05000000ceffffff"
                                                  "0100000001000000"
                                                  "07000000"
                                                  "06000000faffffff"
                                                  "0000000000000000");
    CFixedSupport hinge;
    ASSERT_EQ(LoadRecord(hinge, record), 0);
    EXPECT_EQ(hinge.GetJointPoint(), CPoint(6, -6));
    EXPECT_EQ(hinge.GetDirectionPoint(), CPoint(5, -50));
    EXPECT_EQ(hinge.GetSize(), 7);
    // The record has no field that says whether the angle was set by hand, so a loaded hinge
    // counts as not set although an angle is stored.
    EXPECT_FALSE(hinge.IsAngleSet());
    // The bound in the record does not fit the symbol; the one built from the points at the angle replaces
    // it.
    CFixedSupport fresh(6, -6, 5, -50, 7);
    // The record's angle is 0; giving the built hinge the same one makes the two bounds
    // comparable, whatever its constructor derived from the points.
    fresh.SetAngle(0.0);
    EXPECT_EQ(hinge.GetBoundingRect(), fresh.GetBoundingRect());
    EXPECT_NE(hinge.GetBoundingRect(), CRect(0, -10, 20, 0));
    QByteArray written = record;
    // The expected output is the input with two patches: the first joint copy at offset 4 + 16 + 8
    // = 28 and the bound at offset 4. Index, direction, size, second joint copy and angle must
    // come back untouched.
    written.replace(28, 8, QByteArray::fromHex("06000000faffffff"));
    const CRect bound = fresh.GetBoundingRect();
    const int32_t sides[] = {bound.left, bound.top, bound.right, bound.bottom};
    // The sides are copied as they lie in memory, which matches the archive's byte order only on a
    // little-endian machine.
    written.replace(4, 16, QByteArray(reinterpret_cast<const char*>(sides), 16));
    EXPECT_EQ(StoreRecord(hinge), written);
}

// SetAngle marks the angle as set, and the record carries that mark. The direction point lies to
// the right of the joint, so the points alone would give a quarter turn; 0.25 outlasts
// ComputeAngle after the load only because of the flag.
TEST(SerializeTest, RollerRecordStartsWithItsAngleUnitAndFlag) {
    CRollerSupport roller(100, -100, 200, -100, 7);
    roller.SetIndex(3);
    roller.SetAngleUnit(ANGLE_RADIANS);
    roller.SetAngle(0.25);
    const QByteArray bytes = StoreRecord(roller);
    // Ten bytes: the index 3 in four, the unit as a two-byte word 0x2328 with the low byte first,
    // and the flag 1 in four.
    EXPECT_EQ(bytes.left(10), QByteArray::fromHex("03000000"
                                                  "2823"
                                                  "01000000"));
    // The terms add up to 102 bytes, so a field that is added, dropped or widened changes the
    // total.
    EXPECT_EQ(bytes.size(), 4 + 2 + 4 + 16 + 8 + 4 + 8 + 8 + 8 + 16 + 8 + 16);

    CRollerSupport loaded;
    ASSERT_EQ(LoadRecord(loaded, bytes), 0);
    EXPECT_TRUE(loaded.IsAngleSet());
    EXPECT_EQ(loaded.GetAngle(), 0.25);
    EXPECT_EQ(loaded.GetAngleUnit(), ANGLE_RADIANS);
    EXPECT_EQ(loaded.GetJointPoint(), CPoint(100, -100));
    EXPECT_EQ(loaded.GetDirectionPoint(), CPoint(200, -100));
    EXPECT_EQ(loaded.GetBoundingRect(), roller.GetBoundingRect());
    EXPECT_EQ(loaded.GetWheelBox(2), roller.GetWheelBox(2));
    loaded.ComputeAngle(); // the flag from the file keeps the saved angle
    EXPECT_EQ(loaded.GetAngle(), 0.25);
    // ComputeAngle has run by now, so this also shows that neither loading nor recomputing alters
    // a saved field.
    EXPECT_EQ(StoreRecord(loaded), bytes);
}

// The neighbours are written as a two-byte count and then the indices in the order given, 3 before
// 2. Each neighbour therefore moves the fields behind the list by four bytes.
TEST(SerializeTest, JointRecordLayout) {
    // The name counter is shared by all joints; at 0 it makes the next joint built "A".
    CJoint::SetNextJointName(0);
    CJoint joint(CPoint(20, -40));
    joint.SetIndex(1);
    joint.SetAdjacentIndices({3, 2});
    joint.SetIsolated(false);
    joint.SetNumber(4);
    joint.SetCoords(1.0, -2.0);
    joint.SetForceIndex(6);
    // Replaces the current name only. The initial name "A" stays, and the record holds both, the
    // initial one first.
    joint.SetName("TOP");
    joint.SetLabelOffset(CPoint(2, -3));
    joint.SetDisplacement(0.5, 0.5); // results are not saved
    // The hit rectangle (10, -30, 30, -50) reaches 10 to each side of (20, -40). The rectangle
    // after the coordinates covers the same area with y counted positive downwards, (10, 30) to
    // (30, 50). An index of ffffffff is -1, which is what GetHingeIndex returns for a joint
    // without a hinge.
    const QByteArray expected = QByteArray::fromHex("01000000"
                                                    "0200"
                                                    "03000000"
                                                    "02000000"
                                                    "00000000"
                                                    "0a000000e2ffffff1e000000ceffffff"
                                                    "04000000"
                                                    "000000000000f03f"
                                                    "00000000000000c0"
                                                    "0a0000001e000000"
                                                    "1e00000032000000"
                                                    "14000000d8ffffff"
                                                    "06000000"
                                                    "ffffffff"
                                                    "ffffffff"
                                                    "0141"
                                                    "03544f50"
                                                    "02000000fdffffff");
    EXPECT_EQ(StoreRecord(joint), expected);

    CJoint loaded;
    ASSERT_EQ(LoadRecord(loaded, expected), 0);
    EXPECT_EQ(loaded.GetAdjacentIndices(), (std::vector<int32_t>{3, 2}));
    EXPECT_FALSE(loaded.IsIsolated());
    EXPECT_EQ(loaded.GetPos(), CPoint(20, -40));
    EXPECT_EQ(loaded.GetHitRect(), joint.GetHitRect());
    EXPECT_EQ(loaded.GetBox(), joint.GetBox());
    EXPECT_EQ(loaded.GetName(), "TOP");
    EXPECT_EQ(loaded.GetInitialName(), "A");
    EXPECT_EQ(loaded.GetForceIndex(), 6);
    EXPECT_EQ(loaded.GetHingeIndex(), -1);
    EXPECT_EQ(loaded.GetDispX(), 0.0);
    EXPECT_TRUE(loaded.AreCoordsSet()) << "the file's coordinates are the joint's";
    EXPECT_EQ(StoreRecord(loaded), expected);
}

// The list of neighbours is empty in all three cases, yet the flags 0 and 2 give false: the flag
// alone decides, and only 1 counts as true.
TEST(SerializeTest, JointIsolatedOnlyWhenTheFlagIsOne) {
    CJoint joint(CPoint(0, 0));
    QByteArray bytes = StoreRecord(joint); // no adjacent joints: the flag follows the count at offset 6
    for (const auto& [flag, isolated] : {std::pair<char, bool>{1, true}, {0, false}, {2, false}}) {
        bytes[6] = flag;
        CJoint loaded;
        LoadRecord(loaded, bytes);
        EXPECT_EQ(loaded.IsIsolated(), isolated) << int(flag);
    }
}

TEST(SerializeTest, MemberRecordRoundTrip) {
    CJoint::SetNextJointName(0);
    CJoint a(CPoint(0, 0)), b(CPoint(100, -50));
    a.SetIndex(1);
    b.SetIndex(2);
    CMember member(0, 0, 100, -50, 7);
    member.SetJoint(END_1, &a);
    member.SetJoint(END_2, &b);
    // Without an argument the name is built from the two joints, here "A-B", so both have to be
    // attached first.
    member.SetName();
    member.SetIndex(3);
    member.SetModulus(2.0e5);
    member.SetArea(12.5);
    member.SetNumber(1);
    member.SetForce(99.0); // results are not saved
    // Takes over the joints' indices 1 and 2, which stand in the record for the joints themselves.
    // It has to run after SetIndex on the joints and before the member is stored.
    member.StoreReferenceIndices();
    const QByteArray bytes = StoreRecord(member);
    // Number, area, bounding rectangle and end 2 lead the record.
    EXPECT_EQ(bytes.left(36), QByteArray::fromHex("03000000"
                                                  "0000000000002940"
                                                  "f9ffffffc7ffffff6b00000007000000"
                                                  "64000000ceffffff"));
    CMember loaded;
    ASSERT_EQ(LoadRecord(loaded, bytes), 0);
    // The record names its joints by number, and there is no list of joints here to look them up
    // in, so the indices are compared and not the pointers.
    EXPECT_EQ(loaded.GetJoint1Index(), 1);
    EXPECT_EQ(loaded.GetJoint2Index(), 2);
    EXPECT_EQ(loaded.GetEnd1(), CPoint(0, 0));
    EXPECT_EQ(loaded.GetEnd2(), CPoint(100, -50));
    EXPECT_EQ(loaded.GetName(), "A-B");
    EXPECT_EQ(loaded.GetInitialName(), "A-B");
    EXPECT_EQ(loaded.GetModulus(), 2.0e5);
    EXPECT_EQ(loaded.GetArea(), 12.5);
    EXPECT_EQ(loaded.GetNumber(), 1);
    EXPECT_EQ(loaded.GetAngle(), member.GetAngle());
    EXPECT_EQ(loaded.GetForce(), 0.0);
    EXPECT_EQ(loaded.GetOutline(), member.GetOutline());
    EXPECT_TRUE(loaded.HitTest(50, -25)); // hit-testable before it is ever drawn
    EXPECT_EQ(StoreRecord(loaded), bytes);
}

// Every element class goes through the archive's object records and comes back as itself.
TEST(SerializeTest, ObjectRecordsRecreateEachClass) {
    CJoint::SetNextJointName(0);
    CJoint joint(CPoint(10, -10));
    CMember member(0, 0, 100, 0, 7);
    CForce force(10, -10, 60, -10, KIND_FORCE_TAIL);
    CRollerSupport roller(10, -10, 10, -100, 7);
    CFixedSupport hinge(10, -10, 10, -100, 7);
    CForce second(10, -10, 10, -60, KIND_FORCE_HEAD);
    // CForce comes twice, so its second record uses the short tag that refers back to a class
    // already named.
    const CElement* elements[] = {&joint, &member, &force, &roller, &hinge, &second};

    CArchive out = CArchive::ForStoring();
    for (const CElement* element : elements)
        out.WriteObject(*element);
    const QByteArray bytes = out.Buffer();
    // Tag ffff for a new class, schema 256 as 00 01, name length 6 and the name make 2 + 2 + 2 + 6
    // = 12 bytes. The length is passed because the literal contains zero bytes, and the literal is
    // split because the C of CJoint is a hex digit and would be drawn into the escape before it.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xff\xff\x00\x01\x06\x00"
                                            "CJoint",
                                            12)));

    CArchive in = CArchive::ForLoading(bytes);
    CArchive again = CArchive::ForStoring();
    for (const CElement* element : elements) {
        // The expected class is only the common base, so the tag alone decides which derived class
        // is created.
        std::unique_ptr<CObject> read = in.ReadObject(KESTRANA_RUNTIME_CLASS(CElement));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetRuntimeClass(), element->GetRuntimeClass());
        // Writing the objects back in the order they were read gives each class and object its old
        // index, so the two buffers can be compared whole.
        again.WriteObject(*read);
    }
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(again.Buffer(), bytes);
}

// The second lookup shows that registered classes are found by name, so the null for CEditLabel is
// not the result of an empty registry.
TEST(SerializeTest, LabelsCannotBeCreatedFromAFile) {
    EXPECT_EQ(CRuntimeClass::FromName("CEditLabel"), nullptr);
    EXPECT_NE(CRuntimeClass::FromName("CRollerSupport"), nullptr);
}

} // namespace
