#pragma once

#include "views/EditMode.h"

#include <cstdint>
#include <memory>
#include <optional>

class CElement;
class CForce;

// Mode 1080: sketches a member, a force or a support of the document's add kind with a not-xor outline from
// the press to the release, and creates it at the release.
class CAddMode : public CEditMode {
public:
    using CEditMode::CEditMode;
    ~CAddMode() override;

    void OnPress(const SMouse& m) override;
    void OnDrag(const SMouse& m) override;
    void OnRelease(const SMouse& m) override;
    void OnHover(const SMouse& m) override;
    bool IsDragging() const override { return m_bSketching; }
    void Cancel() override;
    void RestoreMarks(CDC& dc) const override;
    // Coordinates typed while adding members: "x, y" or "x y" and Enter puts the next end exactly there, in
    // the length unit; each point after the first ends a member at it, and Escape ends the chain.
    bool OnKey(int key, const QString& text) override;
    QString StatusText() const override;

private:
    // Starts a sketch from the joint under the pointer when it can take the element of the add kind.
    bool StartOnJoint(CPoint p, int16_t kind);
    // A member sketched with snapping on ends on grid points.
    bool Snapping() const;
    // The add kind changed since the press (a command mid-drag): the sketch is given up.
    bool KindChanged();
    void EraseSketch();
    // A sketch that makes nothing leaves the origin where it was before its press.
    void RestoreOrigin();
    void Create(CPoint end);
    void AskForceValue(CForce* force, CPoint end);

    void PlaceTypedPoint();
    // The logical point of physical coordinates, as a joint given them by its dialog lies.
    CPoint LogicalOf(double x, double y) const;
    void CreateTypedMember(CPoint to, double x, double y);

    QString m_strTyped;
    bool m_bTypedBad = false;
    // The chain's last end, once a point was typed.
    std::optional<CPoint> m_ptTypedFrom;
    double m_dTypedX = 0.0;
    double m_dTypedY = 0.0;

    CPoint m_ptAnchor;
    CPoint m_ptCurrent;
    bool m_bSketching = false;
    int16_t m_nKind = 0;
    std::unique_ptr<CElement> m_pSketch;
    // The origin at the press of a member's sketch, which may move it.
    std::optional<CPoint> m_ptOriginBefore;
};
