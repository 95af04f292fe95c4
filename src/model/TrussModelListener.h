#pragma once

#include <memory>

class CDC;
class CElement;
class CRect;

// What an editing rule did to one element, as the element list shows it: a row is added or removed, a
// renamed one moves to its place, a changed one is drawn again.
enum class EElementEvent { Added, Removed, Renamed, Changed };
// What happened to all the lists at once: they went, a file's lists were read, the members and joints were
// sorted, a solution replaced the reactions and the results.
enum class EListEvent { Cleared, Loaded, Sorted, Solved };

// Whoever shows a truss model listens to its changes through this.
class ITrussModelListener {
public:
    virtual ~ITrussModelListener() = default;

    virtual void OnElementEvent(EElementEvent event, CElement* element) = 0;
    virtual void OnListEvent(EListEvent event) = 0;
    // The element is about to leave the model: a pointer kept to it must go.
    virtual void OnForget(CElement* element) = 0;
    // A force or support was added where no joint is; it stays, attached to nothing.
    virtual void OnAttachmentOffJoint(CElement* element) = 0;
    // The truss was edited.
    virtual void OnModified() = 0;
    // An edit took away the results that were shown: every result shown is now unknown.
    virtual void OnResultsWithdrawn() = 0;
    // A logical area of the drawing that changed where no element event says so.
    virtual void OnAreaChanged(const CRect& area) = 0;
    // A device context prepared as the drawing's, to measure and draw labels with; null without a drawing.
    virtual std::unique_ptr<CDC> PreparedDC() = 0;
};
