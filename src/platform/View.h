#pragma once

class CDocument;
class CObject;

// What a document knows of a view: it is told of changes. The widgets of the program implement it.
class CView {
public:
    virtual ~CView() = default;
    virtual void OnInitialUpdate() {}
    virtual void OnUpdate(CView* sender, long hint, CObject* hintObject) = 0;

    CDocument* GetDocument() const { return m_pDocument; }

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
