/*
 * Lays out the printed report on a device context that records each text with its position, font
 * and colour, then checks those records instead of pixels. A test builds a truss, calls Paginate()
 * and only then reads pages through Page() or Rows(); after a change to the model it must paginate
 * again. Heights are negative and fall down the page, so a lower text has the smaller y. The
 * picture tests at the end compare the report's scaled copies with the document's own elements.
 */
#include "reports/PrintReport.h"

#include "model/Joint.h"
#include "model/Member.h"
#include "support/DocFixture.h"
#include "support/RecordingDC.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace {

using Texts = std::vector<CRecordingDC::Text>;

// Compared as a whole string, so it must match the printed line to the letter.
const QString kContinue = QStringLiteral("Continue on Next Page...");
const QColor kBlue(0, 0, 255);

bool StartsWith(const CRecordingDC::Text& t, const char* prefix) {
    return t.text.startsWith(prefix);
}

int Count(const Texts& texts, const QString& s) {
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == s; }));
}

// The result points into the vector passed in and is valid only as long as that vector lives; it
// is null when no text matches exactly.
const CRecordingDC::Text* FindIn(const Texts& texts, const QString& s) {
    auto it = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == s; });
    return it == texts.end() ? nullptr : &*it;
}

class PrintReportTest : public DocFixture {
protected:
    // Rows of twenty one-foot members side by side: 21 joints and 20 members a row, inside the drawing
    // limits.
    void AddRows(int rows) {
        CTrussBuilder b(doc);
        for (int j = 0; j < rows; ++j) {
            // Neighbouring members share a joint, so twenty members need 21 joints, and rows at
            // different heights share none.
            for (int i = 0; i < 20; ++i)
                b.AddMember(i, j, i + 1, j);
        }
    }
    int Paginate() {
        // A new report each time, so no font size, page or picture copy is carried over from an
        // earlier layout.
        report = std::make_unique<CPrintReport>(doc, dc);
        return report->Paginate();
    }
    Texts Page(int page) {
        // Drops what was recorded before, so that only this page's texts are returned.
        dc.TakeTexts();
        report->PrintPage(page);
        return dc.TakeTexts();
    }
    // The table rows of a page: everything below the header.
    Texts Rows(int page) {
        // A text exactly at the table top counts as header, since only smaller heights are kept.
        Texts rows;
        for (const auto& t : Page(page)) {
            if (t.at.y < report->GetTableTop())
                rows.push_back(t);
        }
        return rows;
    }
    int TextWidth(const CRecordingDC::Text& t) {
        // The width depends on the selected font, so the text's own font is selected first; it
        // stays selected afterwards.
        dc.SelectFont(t.font);
        return dc.GetTextExtent(t.text).cx;
    }

    CRecordingDC dc;
    // Draws on dc, so it is declared after dc and destroyed before it.
    std::unique_ptr<CPrintReport> report;
};

TEST_F(PrintReportTest, JointsThatOverflowPageOneContinueAtTheTopOfPageTwoWithoutTheirTitle) {
    AddRows(2); // 42 joints: more than page 1's column holds
    ASSERT_EQ(Paginate(), 2);

    const Texts one = Rows(1);
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(one.front().text, "Coordinates of Joints");
    EXPECT_EQ(one.front().color, kBlue);
    EXPECT_EQ(one.back().text, kContinue);
    EXPECT_EQ(one.back().color, kBlue);
    Texts jointRows1;
    std::copy_if(one.begin(), one.end(), std::back_inserter(jointRows1),
                 [](const auto& t) { return StartsWith(t, "Joint "); });
    // The pitch below is the distance between two rows, so there must be rows to measure it from.
    ASSERT_GE(jointRows1.size(), 3u);
    EXPECT_LT(jointRows1.size(), doc.Model().Joints().size());
    // The column is full: one more row would cross the bottom limit, and the continuation line is below.
    const int pitch = jointRows1[0].at.y - jointRows1[1].at.y;
    // The last row must fit with its full pitch, and one more must not. With a pitch of 20, for
    // example, the last row would lie from -735 up to but not including -715.
    const CRecordingDC::Text& last = jointRows1.back();
    EXPECT_GE(last.at.y - pitch, -755);
    EXPECT_LT(last.at.y - 2 * pitch, -755);
    EXPECT_LT(one.back().at.y, last.at.y);
    EXPECT_EQ(one.back().at.x, last.at.x);

    const Texts two = Rows(2);
    ASSERT_FALSE(two.empty());
    EXPECT_EQ(Count(two, "Coordinates of Joints"), 0);
    EXPECT_TRUE(StartsWith(two.front(), "Joint "));
    EXPECT_EQ(two.front().at.x, 80);
    EXPECT_EQ(two.front().at.y, report->GetTableTop() - 20);
    EXPECT_EQ(Count(two, kContinue), 0);

    // Every joint once, in name order, across both pages.
    QStringList printed;
    for (const Texts* page : {&one, &two}) {
        for (const auto& t : *page) {
            // "Joint C: (4.000, 3.000) ft" is cut at the colon to "Joint C", and mid(6) then drops
            // "Joint " to leave "C".
            if (StartsWith(t, "Joint "))
                printed.append(t.text.section(QLatin1Char(':'), 0, 0).mid(6));
        }
    }
    QStringList byName = JointNames();
    byName.sort();
    EXPECT_EQ(printed, byName);
}

TEST_F(PrintReportTest, OnlyTheLastColumnOfALaterPageEndsWithTheContinuationLine) {
    AddRows(20); // 420 joints and 400 members
    const int pages = Paginate();
    ASSERT_GE(pages, 4);
    int titles = 0;
    int solutionTitles = 0;
    int memberTitles = 0;
    for (int p = 1; p <= pages; ++p) {
        const Texts rows = Rows(p);
        titles += Count(rows, "Coordinates of Joints");
        memberTitles += Count(rows, "Forces in Members");
        solutionTitles += Count(rows, "SOLUTION BY KESTRANA YIELDS:");
        // Counting over the whole page also catches a continuation line printed at the foot of an
        // inner column.
        const int continuations = Count(rows, kContinue);
        EXPECT_EQ(continuations, p < pages ? 1 : 0) << "page " << p;
        if (p > 1 && p < pages) {
            // Column starts are 321 units apart: 80, 401 and 722. An x of 722 or more is therefore
            // the third column.
            EXPECT_GE(FindIn(rows, kContinue)->at.x, 722) << "page " << p;
            ASSERT_EQ(report->GetPages()[p - 1].size(), 3u);
        }
    }
    // The counts run over all pages, so a title repeated where its table continues would make them
    // larger than 1.
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(memberTitles, 1);
    EXPECT_EQ(solutionTitles, 1);

    // A full first or second column of a later page reaches down to -775; the third stops at -755.
    const Texts two = Rows(2);
    for (const int x : {80, 401, 722}) {
        Texts column;
        std::copy_if(two.begin(), two.end(), std::back_inserter(column),
                     [&](const auto& t) { return t.at.x == x && t.text != kContinue; });
        ASSERT_GE(column.size(), 2u) << x;
        const int pitch = column[0].at.y - column[1].at.y;
        // The third column ends 20 units higher, which leaves room for the continuation line under
        // its last row.
        const int bottom = x == 722 ? -755 : -775;
        EXPECT_GE(column.back().at.y - pitch, bottom) << x;
        EXPECT_LT(column.back().at.y - 2 * pitch, bottom) << x;
    }
}

TEST_F(PrintReportTest, LongMemberNamesShrinkTheFontsInHalfPointStepsUntilTheMemberTableFits) {
    AddRows(1);
    Paginate();
    // Sizes are in tenths of a point: 95 is 9.5 points and a half-point step is 5.
    ASSERT_EQ(report->GetBaseSize(), 95);
    // The vector from Rows(1) lasts until the end of this statement, so the height is copied out
    // here instead of keeping the pointer.
    const int shortHeight = std::abs(FindIn(Rows(1), "A-B")->font.lfHeight);

    CJoint* a = JointNamed("A");
    CJoint* b = JointNamed("B");
    a->SetName("NORTH ABUTMENT BEARING");
    b->SetName("FIRST PANEL POINT");
    doc.OnJointNameChanged(a);
    doc.OnJointNameChanged(b);
    Paginate();
    const int size = report->GetBaseSize();
    EXPECT_LT(size, 95);
    EXPECT_EQ(size % 5, 0);

    const Texts rows = Rows(1);
    // A member's name puts its joints in name order, so B's new name comes before A's: "FIRST"
    // sorts before "NORTH".
    const CRecordingDC::Text* name = FindIn(rows, "FIRST PANEL POINT-NORTH ABUTMENT BEARING");
    ASSERT_NE(name, nullptr);
    EXPECT_LT(std::abs(name->font.lfHeight), shortHeight);
    // The three columns of that row fit the 247 units from x = 70, at this size but not half a point larger.
    Texts row;
    // Texts at the same height as the name form its table row.
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(row),
                 [&](const auto& t) { return t.at.y == name->at.y; });
    ASSERT_EQ(row.size(), 3u);
    EXPECT_TRUE(StartsWith(row[1], "Unknown"));
    // The right edge of page 1's table column is 70 + 247 = 317.
    EXPECT_LE(row[2].at.x + TextWidth(row[2]), 70 + 247);
    int widest = 0;
    // The larger font is still selected after the loop, so the other two columns are measured at
    // that size as well.
    for (const auto& member : doc.Model().Members()) {
        dc.SelectFont(dc.PointFont(size + 5, doc.GetLabelFont().lfFaceName));
        widest = std::max(widest, dc.GetTextExtent(member->GetName()).cx);
    }
    // Half a point larger the gap, a third of what is left of the 247 units, would be negative.
    const int otherColumns = dc.GetTextExtent(row[1].text).cx + dc.GetTextExtent(row[2].text).cx;
    // The limit is 250, not 248, because integer division rounds towards zero: a total of 249
    // gives a gap of -2 / 3 = 0, while 250 gives -3 / 3 = -1.
    EXPECT_GE(widest + otherColumns, 250);
}

TEST_F(PrintReportTest, NamesTooLongForAnySizeStopAtTheSmallestSize) {
    AddRows(1);
    CJoint* a = JointNamed("A");
    a->SetName(QString(200, QLatin1Char('W')));
    doc.OnJointNameChanged(a);
    Paginate();
    // No size fits 200 wide letters, so the shrinking has to stop at its lower limit of 4 points.
    EXPECT_EQ(report->GetBaseSize(), 40);
}

// Texts the dialogs allow (a 49-character name, a large load, long joint names) stay on the page and in
// their frames: the header's right block inside the printed width, every table row inside its column.
TEST_F(PrintReportTest, EveryTextStaysInsideItsFrameAndThePage) {
    CStudentInfo& student = doc.Model().StudentInfo();
    student.SetName(QStringLiteral("Maximiliane Wilhelmina Oberhauser-Featherstonehaugh").left(49));
    student.SetCourse(QString(50, QLatin1Char('W')));
    student.SetIdParts(999, 99, 9999);
    AddRows(2);
    CTrussBuilder b(doc);
    b.AddHinge(0, 0);
    b.AddRoller(20, 0, 0.0);
    b.AddForce(10, 0, -123456789.125, -987654321.5);
    for (const char* name : {"A", "B", "U"}) {
        CJoint* joint = JointNamed(name);
        joint->SetName(QStringLiteral("JOINT NAMED AT LENGTH ") + name);
        doc.OnJointNameChanged(joint);
    }
    CJoint* longest = JointNamed("C");
    // Too long even for the smallest font, which forces the report to shorten it with an ellipsis
    // (U+2026), counted below.
    longest->SetName(QString(200, QLatin1Char('W')));
    doc.OnJointNameChanged(longest);
    doc.SolveTruss();
    const int pages = Paginate();
    ASSERT_GE(pages, 2);
    int cut = 0;
    for (int p = 1; p <= pages; ++p) {
        for (const auto& t : Page(p)) {
            const int right = t.at.x + TextWidth(t);
            cut += t.text.endsWith(QChar(0x2026)) ? 1 : 0;
            // Header texts are held to the printed width, and table texts to the column they start
            // in.
            if (t.at.y > report->GetTableTop()) {
                EXPECT_LE(right, 1050) << p << " " << t.text.toStdString();
            } else if (p == 1) {
                EXPECT_LE(right, 317) << t.text.toStdString();
            } else {
                // The division finds the column from x. A text at 401 is in column (401 - 80) /
                // 321 = 1 and must end by 351 + 321 = 672; the third column ends at 993.
                EXPECT_LE(right, 351 + 321 * ((t.at.x - 80) / 321)) << p << " " << t.text.toStdString();
            }
        }
    }
    EXPECT_GT(cut, 0) << "the 200-character name needs an ellipsis at the smallest size";
}

TEST_F(PrintReportTest, EveryPageCarriesTheStudentsRecordInTheHeader) {
    CStudentInfo& student = doc.Model().StudentInfo();
    student.SetName("Ada Lovelace");
    student.SetCourse("ENGR 2301");
    student.SetProblem("4.12");
    student.SetIdParts(7, 45, 6789);
    AddRows(2);
    doc.SolveTruss();
    ASSERT_EQ(Paginate(), 2);
    for (int p = 1; p <= 2; ++p) {
        const Texts texts = Page(p);
        ASSERT_TRUE(StartsWith(texts.front(), "Kestrana Version 1.0")) << p;
        EXPECT_EQ(texts.front().color, kBlue);
        EXPECT_NE(FindIn(texts, "For Educational Purposes Only"), nullptr);
        // A failed ASSERT inside the lambda returns from the lambda only, so the remaining pairs
        // are still checked.
        const auto expectPair = [&](const char* label, const QString& value) {
            const CRecordingDC::Text* l = FindIn(texts, label);
            const CRecordingDC::Text* v = FindIn(texts, value);
            ASSERT_NE(l, nullptr) << label;
            ASSERT_NE(v, nullptr) << value.toStdString();
            EXPECT_EQ(l->font.lfUnderline, 1) << label;
            EXPECT_EQ(v->font.lfUnderline, 0) << label;
            EXPECT_EQ(v->at.y, l->at.y) << label;
            // The value starts exactly where its label ends. The visible gap comes from the two
            // spaces at the front of the value, which is why the expected strings below include
            // them.
            EXPECT_EQ(v->at.x, l->at.x + TextWidth(*l)) << label;
            EXPECT_GT(l->at.y, report->GetTableTop()) << label;
        };
        expectPair("Course ID:", "  ENGR 2301");
        expectPair("Problem ID:", "  4.12");
        expectPair("Submitted by:", "  Ada Lovelace   ");
        expectPair("ID#:", "  7-45-6789");
        // The time is recorded as the text right after its label, so the label is found first and
        // the next entry is read.
        const auto time = std::find_if(texts.begin(), texts.end(), [](const auto& t) {
            return t.text == "Time of Submittal for Solution:";
        });
        ASSERT_NE(time, texts.end());
        // Only the form is checked, as the time differs from run to run: clock time in brackets,
        // weekday, month, two-digit day and year.
        EXPECT_TRUE(QRegularExpression(R"(^  \(\d\d:\d\d:\d\d\)  [A-Z][a-z]+day, [A-Z][a-z]+ \d\d, \d{4}$)")
                        .match((time + 1)->text)
                        .hasMatch())
            << (time + 1)->text.toStdString();
    }
}

// Every text of every page of the solved bridge, where it stands and in which font, against the layout the
// report had when it was checked by eye. The solution time is the one line that may differ. To take a new
// layout on purpose, run with KESTRANA_WRITE_LAYOUT=1 (the test then fails) and look at the difference.
TEST_F(PrintReportTest, TheBridgesPagesKeepTheirLayout) {
    ASSERT_TRUE(doc.OnOpenDocument(KESTRANA_EXAMPLES "/bridge.trs").ok);
    CStudentInfo& student = doc.Model().StudentInfo();
    student.SetName("Ada Lovelace");
    student.SetCourse("ENGR 2301");
    student.SetProblem("4.12");
    student.SetIdParts(7, 45, 6789);
    doc.SolveTruss();
    const int pages = Paginate();
    QStringList lines;
    bool timeNext = false;
    for (int p = 1; p <= pages; ++p) {
        for (const auto& t : Page(p)) {
            // The flag still describes the previous text here, so it must be read before the next
            // line updates it. Swapping the two would blank out the label instead of the time.
            const QString text = timeNext ? QStringLiteral("<solution time>") : t.text;
            timeNext = t.text == "Time of Submittal for Solution:";
            // The colour and the text are filled in by one arg call, so a percent sign and digit
            // inside a printed text are not taken for a placeholder.
            lines << QStringLiteral("%1 %2 %3 h%4 w%5 u%6 %7 %8")
                         .arg(p)
                         .arg(t.at.x)
                         .arg(t.at.y)
                         .arg(t.font.lfHeight)
                         .arg(t.font.lfWeight)
                         .arg(int(t.font.lfUnderline))
                         .arg(t.color.name(), text);
        }
    }
    const QString golden = QStringLiteral(KESTRANA_TEST_DATA "/bridge-report.layout");
    if (qEnvironmentVariableIsSet("KESTRANA_WRITE_LAYOUT")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        FAIL() << "wrote " << golden.toStdString();
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The written file ends with a line break; skipping empty parts keeps that from counting as an
    // extra line.
    const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "text " << i;
}

TEST_F(PrintReportTest, TablesWithoutRowsAreLeftOutAndUnsolvedResultsPrintUnknown) {
    Paginate();
    EXPECT_EQ(report->GetPages().size(), 1u);
    EXPECT_TRUE(Rows(1).empty()); // an empty document prints the header and the empty frame

    CTrussBuilder b(doc);
    b.AddMember(0, 0, 8, 0);
    b.AddMember(8, 0, 4, 3);
    b.AddMember(4, 3, 0, 0);
    Paginate();
    Texts rows = Rows(1);
    EXPECT_EQ(Count(rows, "Forces at Joints"), 0);
    EXPECT_EQ(Count(rows, "Reactions at Supports"), 0);
    EXPECT_EQ(Count(rows, "Unknown lb"), 3);
    EXPECT_EQ(Count(rows, "Unknown ft"), 3);

    b.AddHinge(0, 0);
    b.AddRoller(8, 0, 0.0);
    b.AddForce(4, 3, 0, -100);
    doc.SolveTruss();
    Paginate();
    rows = Rows(1);
    QStringList titles;
    for (const auto& t : rows) {
        // The solution title is not blue and is matched by its text. The continuation line is
        // blue, so the comparison would also fail if the tables ran over the page.
        if (t.color == kBlue || t.text == "SOLUTION BY KESTRANA YIELDS:")
            titles.append(t.text);
    }
    EXPECT_EQ(titles,
              QStringList({"Coordinates of Joints", "Forces at Joints",
                           "SOLUTION BY KESTRANA YIELDS:", "Forces in Members", "Reactions at Supports"}));
    EXPECT_NE(FindIn(rows, "Joint C: (4.000, 3.000) ft"), nullptr);
    EXPECT_NE(FindIn(rows, "At Joint C: (0.000, -100.000) lb"), nullptr);
    // The load stands midway between the supports, so each carries 50 lb. The sign before 0.000 is
    // optional because a tiny negative rounding error prints as -0.000.
    const QRegularExpression reactions(R"(^At Joint [AB]: \(-?0\.000, 50\.000\) lb$)");
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [&](const auto& t) { return reactions.match(t.text).hasMatch(); }),
              2);
    EXPECT_NE(FindIn(rows, "-83.333 lb"), nullptr); // each rafter: 50 lb up at its foot over 3/5
}

TEST_F(PrintReportTest, JointsAndMembersPrintInNameOrderUpperCaseFirst) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 8, 0);
    b.AddMember(8, 0, 4, 3);
    b.AddMember(4, 3, 0, 0);
    // The joints A, B and C become b, B and a, so the members are B-b, B-a and a-b in the order
    // they were added. Printing must sort them by character code, which puts capitals first.
    const char* names[] = {"b", "B", "a"};
    for (int i = 0; i < 3; ++i) {
        doc.Model().Joints()[i]->SetName(names[i]);
        doc.OnJointNameChanged(doc.Model().Joints()[i].get());
    }
    // Kept to show that the report sorts for printing without reordering the model.
    const QStringList jointOrder = JointNames();
    const QStringList memberOrder = MemberNames();
    Paginate();
    QStringList joints;
    QStringList members;
    for (const auto& t : Rows(1)) {
        // Member names are recognised by the table's left edge at 70 and by a hyphen without any
        // space.
        if (StartsWith(t, "Joint "))
            joints.append(t.text.section(QLatin1Char(':'), 0, 0));
        else if (t.at.x == 70 && t.text.contains(QLatin1Char('-')) && !t.text.contains(QLatin1Char(' ')))
            members.append(t.text);
    }
    EXPECT_EQ(joints, QStringList({"Joint B", "Joint a", "Joint b"}));
    EXPECT_EQ(members, QStringList({"B-a", "B-b", "a-b"}));
    EXPECT_EQ(JointNames(), jointOrder);
    EXPECT_EQ(MemberNames(), memberOrder);
}

// The picture area is 648 units wide, from x = 357, and reaches from T - 20 down to -755.
class PrintPicture : public PrintReportTest {
protected:
    // The span of the members' ends (eyes keep their radius when a copy is scaled); a union by hand, as the
    // ends of a level member span no area.
    static CRect EndSpan(const std::vector<CElement*>& elements) {
        CRect all;
        for (CElement* e : elements) {
            if (e->GetKind() != KIND_MEMBER)
                continue;
            CPoint a;
            CPoint b;
            e->GetEndPoints(a, b);
            CRect ends(a, b);
            // A member may run in any direction, so its ends are put in order before they are
            // merged.
            ends.NormalizeRect();
            all = all.IsRectNull()
                      ? ends
                      : CRect(std::min(all.left, ends.left), std::min(all.top, ends.top),
                              std::max(all.right, ends.right), std::max(all.bottom, ends.bottom));
        }
        return all;
    }
    CRect CopiesSpan() {
        // Borrowed pointers: the report owns the copies, and the next Paginate() replaces the
        // report.
        std::vector<CElement*> copies;
        for (const auto& copy : report->GetPictureCopies())
            copies.push_back(copy.get());
        return EndSpan(copies);
    }
    CRect DrawingSpan() { return EndSpan(doc.DrawList()); }
    // Takes in the full bounding rectangles, not just the member ends. The report's scale is
    // worked out from this box, while the drawn sizes are compared by EndSpan.
    CRect DrawingBound() {
        CRect all;
        for (CElement* e : doc.DrawList())
            all.UnionRect(all, e->GetBoundingRect());
        all.NormalizeRect();
        return all;
    }
    // From T - 20 down to -755; a table top of -120, for instance, gives -140 + 755 = 615 units.
    int AreaHeight() const { return report->GetTableTop() - 20 + 755; }
    void ExpectCentred(const CRect& r) {
        // The middle is 357 + 324 = 681 across. The tolerance of 2 absorbs the rounding to whole
        // units.
        EXPECT_NEAR((r.left + r.right) / 2, 357 + 648 / 2, 2);
        EXPECT_NEAR((r.top + r.bottom) / 2, (report->GetTableTop() - 20 - 755) / 2, 2);
    }
};

TEST_F(PrintPicture, ASmallTrussIsDrawnAtItsOwnSizeCentred) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 8, 0);
    b.AddMember(8, 0, 4, 3);
    b.AddMember(4, 3, 0, 0);
    // Measured before pagination, so that the check below shows the layout moved only the copies.
    const CRect drawing = DrawingBound();
    Paginate();
    // At 20 units a foot the truss is about 160 by 60, far smaller than the area, and it must not
    // be enlarged to fill it.
    EXPECT_EQ(report->GetPictureScale(), 1.0);
    const CRect copies = CopiesSpan();
    EXPECT_EQ(copies.Width(), DrawingSpan().Width());
    EXPECT_EQ(copies.Height(), DrawingSpan().Height());
    ExpectCentred(copies);
    // The document's own elements keep their place.
    EXPECT_EQ(DrawingBound(), drawing);

    b.AddHinge(0, 0);
    b.AddForce(4, 3, 0, -10);
    doc.OnViewShowLabels();
    Paginate();
    // Supports and loads are copied too, one copy for each element in the draw list.
    EXPECT_EQ(report->GetPictureCopies().size(), doc.DrawList().size());
    EXPECT_EQ(report->GetPictureScale(), 1.0);
}

TEST_F(PrintPicture, ALargerTrussIsReducedByTheDimensionThatOverflowsMore) {
    CTrussBuilder b(doc);
    b.AddMember(0, 0, 45, 0); // 900 units wide
    b.AddMember(45, 0, 45, 20);
    Paginate();
    // The box is a little wider than the 900 units between the member ends, so the scale is
    // slightly below 648 / 900 = 0.72.
    const double wide = 648.0 / DrawingBound().Width();
    EXPECT_DOUBLE_EQ(report->GetPictureScale(), wide);
    EXPECT_NEAR(CopiesSpan().Width(), DrawingSpan().Width() * wide, 1);
    ExpectCentred(CopiesSpan());

    b.AddMember(45, 20, 45, 45); // now 900 tall as well, which overflows the lower area more
    Paginate();
    // The smaller of the two ratios has to win, or the picture would overflow in the other
    // direction. The cast keeps the division from being done in integers, which would give 0.
    const double tall = static_cast<double>(AreaHeight()) / DrawingBound().Height();
    EXPECT_DOUBLE_EQ(report->GetPictureScale(), tall);
    EXPECT_NEAR(CopiesSpan().Height(), DrawingSpan().Height() * tall, 1);
    ExpectCentred(CopiesSpan());
}

} // namespace
