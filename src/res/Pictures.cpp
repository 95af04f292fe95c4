/*
 * Paints the program's pictures in code: toolbar buttons, tab images, the splash, the application
 * icon and the sketch of a roller's angle. Small helpers such as Dot, Line and Arrow draw on a
 * QPainter in pixel coordinates with y growing downward, and the button table pairs each command
 * id with a painting built from them. Paint() runs such a painting on a fresh transparent image,
 * while the splash goes through a CDC onto an opaque one. The helpers change the painter's pen and
 * brush and do not restore them, so each drawing step sets what it needs, and whatever is drawn
 * later covers what came before.
 */
#include "res/Pictures.h"

#include "platform/DC.h"
#include "res/ResourceIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <array>
#include <functional>
#include <utility>

namespace {

using Painting = std::function<void(QPainter&)>;

// Shared by the buttons, tabs and splash, so that a colour means the same thing in each: steel
// blue for members, red for joints, green for supports and orange for loads.
const QColor kSteel(40, 70, 140);
const QColor kJoint(200, 30, 30);
const QColor kSupport(30, 120, 40);
const QColor kLoad(210, 120, 0);
const QColor kPaper(250, 250, 245);

// The centre is (x, y) and the radius 2. Afterwards the painter has no pen, so an outline drawn
// next must set one.
void Dot(QPainter& p, int x, int y, QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPoint(x, y), 2, 2);
}

void Line(QPainter& p, int x1, int y1, int x2, int y2, QColor c, int width = 1) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(x1, y1, x2, y2);
}

// The tip lies at the second point, and the two points must differ or there is no direction to
// take the head from.
void Arrow(QPainter& p, QPoint from, QPoint to, QColor c) {
    Line(p, from.x(), from.y(), to.x(), to.y(), c, 2);
    // Runs from the tip back towards the tail. Changing the length or angle of a QLineF keeps its
    // first point, so both sides start at the tip and end 5 pixels away, 30 degrees to either side
    // of the shaft. For an arrow from (12, 1) to (12, 14) the shaft's angle is 90 degrees, and the
    // head's rear corners fall at about (9.5, 9.7) and (14.5, 9.7).
    const QLineF shaft(to, from);
    QLineF side1 = shaft;
    side1.setLength(5);
    side1.setAngle(shaft.angle() + 30);
    QLineF side2 = shaft;
    side2.setLength(5);
    side2.setAngle(shaft.angle() - 30);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({to, side1.p2(), side2.p2()}));
}

// The apex is (cx, top) and half is half the width of the base: the hinge button's values 8, 3, 5,
// 8 give an apex at (8, 3) and a base from (3, 11) to (13, 11).
void Triangle(QPainter& p, int cx, int top, int half, int height, QColor c) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(c);
    p.drawPolygon(QPolygon({QPoint(cx, top), QPoint(cx - half, top + height), QPoint(cx + half, top + height)}));
}

void Page(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
    // These two lines complete the folded corner whose slanting edge from (10, 1) to (13, 4) is
    // part of the outline.
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
}

void Letter(QPainter& p, const QRect& box, const QString& text, QColor c, int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels, not points, keeps the letter in proportion to its box whatever the
    // resolution.
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(c);
    p.drawText(box, Qt::AlignCenter, text);
}

// The outer joints a and c stay put as if supported, the middle one drops by sag and the upper two
// by half of it in whole pixels. A sag of 3 puts b at y = 14 and d and e at y = 5; 0 gives the
// undeformed truss.
void Truss(QPainter& p, int sag) {
    const QPoint a(1, 11), b(8, 11 + sag), c(14, 11), d(4, 4 + sag / 2), e(11, 4 + sag / 2);
    for (auto [u, v] : {std::pair{a, b}, {b, c}, {a, d}, {d, b}, {b, e}, {e, c}, {d, e}})
        Line(p, u.x(), u.y(), v.x(), v.y(), kSteel);
}

// A curved arrow for Undo (pointing left) and Redo (mirrored).
void TurnArrow(QPainter& p, bool mirrored) {
    // The scaling acts on the coordinates first and the shift second, so x becomes kButtonWidth -
    // x and one set of points serves both arrows. The transformation is left on the painter, which
    // is harmless only because Paint() makes a new painter for each picture.
    if (mirrored) {
        p.translate(Pictures::kButtonWidth, 0);
        p.scale(-1, 1);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kSteel, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(4, 6);
    arc.cubicTo(9, 2, 15, 5, 12, 12);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(kSteel);
    // Drawn last, so that the head hides the start of the arc at (4, 6).
    p.drawPolygon(QPolygon({QPoint(1, 7), QPoint(7, 2), QPoint(7, 10)}));
}

// The array's size must equal the number of entries. One entry too many does not compile, but one
// too few leaves a last pair with id 0 and an empty function, and calling that function throws.
const std::array<std::pair<unsigned, Painting>, 23>& Buttons() {
    static const std::array<std::pair<unsigned, Painting>, 23> buttons = {{
        {ID_EDIT_UNDO, [](QPainter& p) { TurnArrow(p, false); }},
        {ID_EDIT_REDO, [](QPainter& p) { TurnArrow(p, true); }},
        {ID_FILE_NEW, [](QPainter& p) { Page(p); }},
        {ID_FILE_OPEN,
         [](QPainter& p) {
             p.setPen(Qt::black);
             p.setBrush(QColor(230, 190, 60));
             p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(6, 3), QPoint(7, 5), QPoint(13, 5), QPoint(13, 13),
                                     QPoint(1, 13)}));
             // The front of the folder is painted over its back, which stays visible only above
             // and beside it.
             p.setBrush(QColor(250, 220, 100));
             p.drawPolygon(QPolygon({QPoint(1, 13), QPoint(4, 7), QPoint(15, 7), QPoint(13, 13)}));
         }},
        {ID_FILE_SAVE,
         [](QPainter& p) {
             p.setPen(Qt::black);
             p.setBrush(kSteel);
             p.drawRect(1, 1, 13, 12);
             p.setBrush(Qt::white);
             p.drawRect(4, 1, 7, 5);
             p.setBrush(QColor(180, 180, 180));
             p.drawRect(4, 9, 7, 4);
         }},
        {ID_FILE_PRINT_PREVIEW,
         [](QPainter& p) {
             Page(p);
             // The lens goes over the page and hides part of it; its handle starts at the rim and
             // runs to the lower right corner.
             p.setPen(QPen(Qt::black, 2));
             p.setBrush(QColor(200, 230, 255));
             p.drawEllipse(QPoint(7, 7), 3, 3);
             p.drawLine(9, 10, 13, 14);
         }},
        {ID_FILE_PRINT,
         [](QPainter& p) {
             p.setPen(Qt::black);
             p.setBrush(Qt::white);
             p.drawRect(4, 1, 7, 5);
             p.setBrush(QColor(170, 170, 170));
             p.drawRect(1, 6, 13, 5);
             p.setBrush(Qt::white);
             p.drawRect(4, 10, 7, 4);
             Dot(p, 12, 8, kSupport);
         }},
        {ID_EDIT_SELECT,
         [](QPainter& p) {
             p.setPen(Qt::black);
             p.setBrush(Qt::white);
             p.drawPolygon(QPolygon({QPoint(4, 1), QPoint(4, 13), QPoint(7, 10), QPoint(9, 14), QPoint(11, 13),
                                     QPoint(9, 9), QPoint(13, 9)}));
         }},
        {ID_PROPERTIES,
         [](QPainter& p) {
             p.setPen(Qt::black);
             p.setBrush(QColor(255, 255, 200));
             p.drawRect(1, 1, 13, 12);
             for (int y : {4, 7, 10})
                 Line(p, 4, y, 11, y, kSteel);
         }},
        {ID_SORT_MEMBERS,
         [](QPainter& p) {
             Letter(p, QRect(0, 0, 9, 8), QStringLiteral("A"), kSteel, 8);
             Letter(p, QRect(0, 7, 9, 8), QStringLiteral("Z"), kSteel, 8);
             Arrow(p, QPoint(12, 1), QPoint(12, 14), Qt::black);
         }},
        {ID_EDIT_DELETE,
         [](QPainter& p) {
             Line(p, 3, 2, 12, 12, kJoint, 3);
             Line(p, 12, 2, 3, 12, kJoint, 3);
         }},
        {ID_VIEW_REDRAW,
         [](QPainter& p) {
             p.setPen(QPen(kSupport, 2));
             p.setBrush(Qt::NoBrush);
             // Qt counts arc angles in sixteenths of a degree, counterclockwise from three
             // o'clock. The arc starts at 60 degrees and sweeps 280, ending at 340, and the
             // arrowhead below covers its start at the upper right.
             p.drawArc(QRect(2, 2, 11, 11), 60 * 16, 280 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(kSupport);
             p.drawPolygon(QPolygon({QPoint(9, 0), QPoint(14, 3), QPoint(9, 6)}));
         }},
        {ID_ADD_MEMBER,
         [](QPainter& p) {
             Line(p, 2, 12, 13, 3, kSteel, 3);
             // The dots follow the line so that they cover its ends.
             Dot(p, 2, 12, kJoint);
             Dot(p, 13, 3, kJoint);
         }},
        {ID_ADD_HINGE,
         [](QPainter& p) {
             Triangle(p, 8, 3, 5, 8, kSupport);
             Line(p, 1, 12, 14, 12, Qt::black);
             Dot(p, 8, 3, kJoint);
         }},
        {ID_ADD_ROLLER,
         [](QPainter& p) {
             Triangle(p, 8, 2, 5, 7, kSupport);
             p.setPen(Qt::black);
             p.setBrush(Qt::white);
             // The wheels fill the gap between the triangle's base at y = 2 + 7 = 9 and the ground
             // line at y = 13.
             p.drawEllipse(QPoint(5, 11), 1, 1);
             p.drawEllipse(QPoint(10, 11), 1, 1);
             Line(p, 1, 13, 14, 13, Qt::black);
             Dot(p, 8, 2, kJoint);
         }},
        {ID_FORCE_HEAD,
         [](QPainter& p) {
             // The tip stops at the upper rim of the joint, whose centre is at y = 12 with radius
             // 2. The tail version below mirrors this: the joint is at the top and the arrow
             // starts at its lower rim.
             Arrow(p, QPoint(8, 0), QPoint(8, 10), kLoad);
             Dot(p, 8, 12, kJoint);
         }},
        {ID_FORCE_TAIL,
         [](QPainter& p) {
             Dot(p, 8, 2, kJoint);
             Arrow(p, QPoint(8, 4), QPoint(8, 14), kLoad);
         }},
        {ID_VIEW_SHOW_LABELS,
         [](QPainter& p) {
             Dot(p, 3, 12, kJoint);
             Letter(p, QRect(5, 0, 11, 11), QStringLiteral("A"), Qt::black, 11);
         }},
        {ID_SOLVE, [](QPainter& p) { Letter(p, QRect(0, 0, 16, 15), QStringLiteral("="), kSupport, 16); }},
        // A joint with its two members and the pull of each: the free body of one step.
        {ID_METHOD_OF_JOINTS,
         [](QPainter& p) {
             Line(p, 8, 11, 1, 11, kSteel, 2);
             Line(p, 8, 11, 3, 4, kSteel, 2);
             Arrow(p, QPoint(9, 11), QPoint(15, 11), kLoad);
             Arrow(p, QPoint(9, 10), QPoint(13, 3), kLoad);
             Dot(p, 8, 11, kJoint);
         }},
        {ID_VIEW_DEFLECTED, [](QPainter& p) { Truss(p, 3); }},
        {ID_VIEW_NORMAL, [](QPainter& p) { Truss(p, 0); }},
        {ID_ADD_JOINT_AT_INTERSECTION,
         [](QPainter& p) {
             Line(p, 1, 2, 14, 13, kSteel, 2);
             Line(p, 1, 13, 14, 2, kSteel, 2);
             // The diagonals cross at (7.5, 7.5); the dot is centred on a whole pixel beside that
             // point and still covers it.
             Dot(p, 8, 7, kJoint);
         }},
    }};
    return buttons;
}

QImage Paint(int width, int height, const Painting& painting) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is painted; what the
    // painting leaves untouched stays transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    painting(p);
    return image;
}

// The picture of the splash and the About box: a bridge truss under load on its supports.
void DrawSplash(CDC& dc) {
    dc.FillSolidRect(CRect(0, 0, Pictures::kSplashWidth, Pictures::kSplashHeight), QColor(235, 241, 250));
    // The darker ground begins at y = 250, just below the supports, whose bases lie at 220 + 26 =
    // 246.
    dc.FillSolidRect(CRect(0, 250, Pictures::kSplashWidth, Pictures::kSplashHeight), QColor(190, 205, 225));
    CPen steel;
    steel.width = 4;
    steel.color = kSteel;
    dc.SelectPen(steel);
    // Lower joints stand 80 apart, and each upper joint is centred over a panel: 95 lies midway
    // between 55 and 135.
    const CPoint bottom[] = {{55, 220}, {135, 220}, {215, 220}, {295, 220}, {375, 220}};
    const CPoint top[] = {{95, 150}, {175, 150}, {255, 150}, {335, 150}};
    dc.Polyline(bottom, 5);
    dc.Polyline(top, 4);
    // Each pass draws the two diagonals of one panel, the first from (55, 220) up to (95, 150) and
    // down to (135, 220). Four passes use up the five lower joints, since each one reads bottom[i
    // + 1].
    for (int i = 0; i < 4; ++i) {
        dc.MoveTo(bottom[i]);
        dc.LineTo(top[i]);
        dc.LineTo(bottom[i + 1]);
    }
    CBrush support;
    support.color = kSupport;
    dc.SelectBrush(support);
    dc.SelectStockPen(BLACK_PEN);
    for (CPoint p : {bottom[0], bottom[4]}) {
        const CPoint tri[] = {p, {p.x - 16, p.y + 26}, {p.x + 16, p.y + 26}};
        dc.Polygon(tri, 3);
    }
    CBrush joint;
    joint.color = kJoint;
    dc.SelectBrush(joint);
    for (const CPoint* row : {bottom, top}) {
        // Only the pointer tells the rows apart, so it also selects the count: five joints below,
        // four above. A change in either array's length has to be repeated here and in the calls
        // and loop above.
        for (int i = 0; i < (row == bottom ? 5 : 4); ++i)
            dc.Ellipse(CRect(row[i].x - 5, row[i].y - 5, row[i].x + 6, row[i].y + 6));
    }
    CPen load;
    load.width = 3;
    load.color = kLoad;
    dc.SelectPen(load);
    CBrush head;
    head.color = kLoad;
    dc.SelectBrush(head);
    // Loads hang from the three inner lower joints. The shaft starts 8 below the joint's centre,
    // clear of its circle, and runs to 42, overlapping the head's base at 40 so that no gap shows.
    for (CPoint p : {bottom[1], bottom[2], bottom[3]}) {
        dc.MoveTo({p.x, p.y + 8});
        dc.LineTo({p.x, p.y + 42});
        const CPoint tip[] = {{p.x, p.y + 54}, {p.x - 7, p.y + 40}, {p.x + 7, p.y + 40}};
        dc.Polygon(tip, 3);
    }
    // Keeps the text from painting a box of background colour over the picture.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kSteel);
    CLogFont title = CLogFont::FromPointSize(30, QStringLiteral("Arial"));
    title.lfWeight = 700;
    dc.SelectFont(title);
    dc.TextOut({40, 30}, QStringLiteral("Kestrana"));
    dc.SetTextColor(Qt::black);
    // Nothing selected here is put back afterwards, because SplashPicture() creates the CDC for
    // this one drawing.
    dc.SelectFont(CLogFont::FromPointSize(12, QStringLiteral("Arial")));
    dc.TextOut({42, 90}, QStringLiteral("Plane trusses: sketch, load, solve"));
    dc.TextOut({42, 290}, QStringLiteral("Version 1.0"));
}

} // namespace

namespace Pictures {

// The picture is painted anew on every call. An id without a painting gives a null image.
QImage ToolbarButton(unsigned id) {
    for (const auto& [buttonId, painting] : Buttons()) {
        if (buttonId == id)
            return Paint(kButtonWidth, kButtonHeight, painting);
    }
    return {};
}

QPixmap TabImage(unsigned bitmapId) {
    Painting painting;
    // Each case only chooses a painting, and the common end renders it. An unknown id must return
    // before that, as calling the empty function would throw.
    switch (bitmapId) {
    case IDB_MEMBERS_TAB:
        painting = [](QPainter& p) {
            Line(p, 3, 16, 16, 3, kSteel, 3);
            Dot(p, 3, 16, kJoint);
            Dot(p, 16, 3, kJoint);
        };
        break;
    case IDB_JOINTS_TAB:
        painting = [](QPainter& p) {
            // Three members meet at (10, 11); the joint is painted over their common end, larger
            // than Dot() would make it.
            for (auto [x, y] : {std::pair{2, 17}, {10, 3}, {18, 17}})
                Line(p, 10, 11, x, y, kSteel, 2);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(kJoint);
            p.drawEllipse(QPoint(10, 11), 4, 4);
        };
        break;
    case IDB_SUPPORTS_TAB:
        painting = [](QPainter& p) {
            Triangle(p, 10, 3, 7, 12, kSupport);
            Line(p, 1, 17, 19, 17, Qt::black, 2);
            Dot(p, 10, 3, kJoint);
        };
        break;
    default:
        return {};
    }
    return QPixmap::fromImage(Paint(kTabImageSize, kTabImageSize, painting));
}

QImage SplashPicture() {
    // No alpha channel is needed, since the first fill in DrawSplash() covers the whole area and
    // with it the undefined pixels of the new image.
    QImage image(kSplashWidth, kSplashHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    CDC dc(&painter);
    DrawSplash(dc);
    return image;
}

QIcon AppIcon() {
    QIcon icon;
    // The truss is laid out on a grid of 16 by 16, so it is scaled before drawing, by 3 for size
    // 48. Every size is drawn from the lines themselves instead of being enlarged from a small
    // bitmap.
    for (int size : {16, 32, 48, 64}) {
        icon.addPixmap(QPixmap::fromImage(Paint(size, size, [size](QPainter& p) {
            p.scale(size / 16.0, size / 16.0);
            Truss(p, 0);
        })));
    }
    return icon;
}

// Sketches a roller on an inclined surface with the angle Theta marked between the dashed
// horizontal and the arrow along the surface's normal.
QImage RollerAnglePicture() {
    constexpr int kWidth = 170;
    constexpr int kHeight = 130;
    constexpr double kTheta = 55.0;
    return Paint(kWidth, kHeight, [](QPainter& p) {
        const QPointF base(60, 95);
        const QPen thin(Qt::black, 1);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawLine(base, base + QPointF(95, 0));
        p.setPen(thin);
        p.setBrush(Qt::NoBrush);
        // The sweep is 55 * 16 = 880 sixteenths of a degree, counterclockwise from the dashed
        // line, so the arc ends on the arrow's direction.
        p.drawArc(QRectF(base - QPointF(32, 32), QSizeF(64, 64)), 0, static_cast<int>(kTheta * 16));
        p.drawText(QPointF(base.x() + 36, base.y() - 12), QStringLiteral("Theta"));
        p.save();
        // Makes base the origin, so the roller can be drawn upright about (0, 0) with negative y
        // leading away from the surface. A positive rotation is clockwise on the screen, so
        // turning by 90 - 55 = 35 degrees brings the upward direction from 90 to 55 degrees.
        p.translate(base);
        // The upright roller turned so that its up direction, the normal, lies Theta from the horizontal.
        p.rotate(90.0 - kTheta);
        p.drawLine(QPointF(-40, 0), QPointF(40, 0));
        // Short slanting strokes on the far side of the line mark it as solid ground.
        for (int x = -36; x <= 36; x += 8)
            p.drawLine(QPointF(x, 0), QPointF(x - 6, 6));
        p.setBrush(kSupport);
        p.drawEllipse(QPointF(-9, -6), 6, 6);
        p.drawEllipse(QPointF(9, -6), 6, 6);
        p.drawPolygon(QPolygonF({QPointF(-16, -12), QPointF(16, -12), QPointF(0, -42)}));
        // Starts at the triangle's apex and points along the turned up direction. The joint's dot
        // comes afterwards to cover the arrow's tail.
        Arrow(p, QPoint(0, -42), QPoint(0, -88), Qt::black);
        Dot(p, 0, -42, kJoint);
        p.restore();
    });
}

} // namespace Pictures
