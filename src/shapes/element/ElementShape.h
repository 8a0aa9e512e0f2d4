// AX_ElementShape: the base of every node shape that stands for a model element.
#pragma once

#include "shapelib/shape/Shape.h"

#include "model/repository/RepositoryElement.h"
#include "model/settings/Style.h"

#include <cstdint>
#include <functional>

class AX_IconLabelShape;
class wxClientDC;

// Draws like a rectangle, carries the element's data and derives its eight
// text regions from it. The icon label of icon mode is owned by this shape:
// it is on the same canvas, has this shape as its parent (so the diagram
// neither writes nor deletes it) and is drawn together with it.
class AX_ElementShape : public wxShape, public AX_RepositoryElement
{
    wxDECLARE_DYNAMIC_CLASS(AX_ElementShape);

public:
    // The eight text regions, in their fixed order.
    enum Region
    {
        RegionParameters,
        RegionStereotype,
        RegionName,
        RegionLocation,
        RegionTaggedValues,
        RegionAttributes,
        RegionOperations,
        RegionExtras,
        RegionCount
    };

    // Layout constants (diagram units).
    static constexpr double kOuterMargin = 3.0;
    static constexpr double kInnerMargin = 3.0;
    static constexpr double kVerticalMargin = 1.0;
    static constexpr double kExtraRegionHeight = 3.0; // regions 4 to 7
    static constexpr double kEmptyCompartmentWidth = 1.0;
    static constexpr double kEmptyCompartmentHeight = 5.0;
    static constexpr double kParamBoxMinWidth = 30.0;
    static constexpr double kParamBoxMinHeight = 20.0;
    static constexpr double kParamBoxOverlap = 10.0;
    static constexpr double kParamExtraWidth = 14.0;
    static constexpr double kIconLabelWidth = 50.0;
    static constexpr double kIconLabelHeight = 20.0;

    // Kind 0, 60 x 40 (the real size comes from the first layout on a canvas).
    AX_ElementShape();
    AX_ElementShape(int32_t kindCode, double width, double height);
    ~AX_ElementShape() override;

    // Operations of the element shapes, in their order.
    virtual void GetParamBoxSize(double* width, double* height);
    virtual bool IsRegionVisible(int index) const;
    // Sizes the shape to its texts and stacks the regions; nothing when the
    // shape is on no canvas.
    virtual void LayoutRegions();
    virtual void PlaceIconLabel(wxDC& dc, double width, double height);
    // Hook on the name before it is formatted; nothing here.
    virtual void DecorateName(wxString& name) const;
    virtual void GetDefaultSize(double* width, double* height) const;
    virtual double GetTopMargin() const { return 1.0; }
    virtual int GetLabelLineLength() const { return 20; }
    virtual void SetStereotype(const wxString& text) { m_element.stereotype = text; }
    virtual void ApplyStyle(const AX_Style& style);
    virtual const AX_Style& GetStyle() const;

    // Replaces the class-wide element style; shapes keep theirs until restyled.
    static void SetStyle(const AX_Style& style);
    // On: only when the stereotype icons draw this element with a label;
    // otherwise (and off) the label is removed and deleted.
    void SetIconMode(bool on);
    // True when on a canvas and the location equals the diagram's package.
    bool IsInDiagramLocation() const;

    // Library operations.
    void OnDraw(wxDC& dc) override;
    void OnDrawContents(wxDC& dc) override;
    void Draw(wxDC& dc) override;
    // The label follows the shape.
    void OnMovePost(wxDC& dc, double x, double y, double oldX, double oldY, bool display = true) override;
    void OnRightClick(double x, double y, int keys = 0, int attachment = 0) override;
    bool GetPerimeterPoint(double x1, double y1, double x2, double y2, double* x3, double* y3) override;
    void OnDoCut() override;
    void OnDoRestore() override;
    void OnDoReplace(double oldX, double oldY) override;
    void Select(bool select = true, wxDC* dc = nullptr) override;
    void SetSize(double width, double height, bool recursive = true) override;
    // Rebuilds and formats every region text, then lays the regions out.
    void UpdateTexts(wxDC& dc) override;
    // Its layout reads its own element data and its icon label only; but the
    // first layout of icon mode lists a new label, which must not happen
    // while the diagram's list is walked.
    bool CanLayOutLazily() const override { return !m_iconMode || m_iconLabel; }
    void WriteAttributes(wxExpr* clause) override;
    void ReadAttributes(wxExpr* clause) override;
    void ReadRegions(wxExpr* clause) override;
    // Every field; the copy's old icon label is deleted and it gets none.
    void Copy(wxShape& copy) override;

    // The repository's view.
    const AX_ElementData& GetElementData() const override { return m_element; }
    void SetElementData(const AX_ElementData& data) override;
    void SetInRepository(bool reached) override { m_inRepository = reached; }

    // The element data, for the shape classes, dialogs and importers.
    AX_ElementData& Element() { return m_element; }
    const AX_ElementData& Element() const { return m_element; }
    int32_t GetElementId() const { return m_element.elementId; }
    int32_t GetKindCode() const { return m_element.kindCode; }
    const wxString& GetElementName() const { return m_element.elementName; }
    void SetElementName(const wxString& name) { m_element.elementName = name; }
    const wxString& GetStereotype() const { return m_element.stereotype; }
    const wxString& GetLocation() const { return m_element.location; }
    void SetLocation(const wxString& location) { m_element.location = location; }

    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    double GetCornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(double radius) { m_cornerRadius = radius; }
    bool IsLeaf() const { return m_isLeaf; }
    void SetLeaf(bool on) { m_isLeaf = on; }
    bool GetShowAttributes() const { return m_showAttributes; }
    void SetShowAttributes(bool on) { m_showAttributes = on; }
    bool GetShowOperations() const { return m_showOperations; }
    void SetShowOperations(bool on) { m_showOperations = on; }
    bool GetShowExtras() const { return m_showExtras; }
    void SetShowExtras(bool on) { m_showExtras = on; }
    bool IsIconMode() const { return m_iconMode; }
    bool GetAutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on) { m_autoSize = on; }
    bool IsIconModeSwitchable() const { return m_iconModeSwitchable; }
    void SetIconModeSwitchable(bool on) { m_iconModeSwitchable = on; }
    bool IsLabelInside() const { return m_labelInside; }
    void SetLabelInside(bool on) { m_labelInside = on; }
    bool IsShared() const { return m_isShared; }
    void SetShared(bool on) { m_isShared = on; }
    const wxString& GetSourceFile() const { return m_sourceFile; }
    void SetSourceFile(const wxString& path) { m_sourceFile = path; }
    int32_t GetCodeLanguage() const { return m_codeLanguage; }
    void SetCodeLanguage(int32_t code) { m_codeLanguage = code; }
    int32_t GetLayoutOffset() const { return m_layoutOffset; }
    void SetLayoutOffset(int32_t offset) { m_layoutOffset = offset; }
    bool IsInRepository() const { return m_inRepository; }
    // The label of icon mode; null outside icon mode. Owned by this shape.
    AX_IconLabelShape* GetIconLabel() const { return m_iconLabel; }

protected:
    void DoGetBoundingBoxMin(double* width, double* height) override;
    // The region texts of the element data (the hide-details short forms
    // when the diagram hides details).
    struct RegionTexts
    {
        wxString texts[RegionCount];
    };
    RegionTexts BuildRegionTexts() const;
    // Formats text into region index unless the region already holds it.
    void FormatRegion(wxDC& dc, const wxString& text, int index);
    // The extent of region index as the layout measures it (without margins).
    void MeasureRegion(wxDC& dc, int index, double* width, double* height);
    // The size the texts need: first layout pass.
    void MeasureNeededSize(wxDC& dc, double* width, double* height);
    // Second layout pass: sizes and positions of the regions.
    void PlaceRegions(wxDC& dc);
    void LayoutNormalMode(wxDC& dc);
    void LayoutIconMode(wxDC& dc);
    void ResizeTo(double width, double height);
    // Puts the shape's pen, brush and text colours on the dc, as drawing the
    // contents starts.
    void PrepareContentsDC(wxDC& dc);
    // Sets the icon-mode flag alone, for subclasses whose construction or
    // reading fixes it; the label follows at the next text update or drawing.
    void SetIconModeFlag(bool on) { m_iconMode = on; }
    // Whether the stereotype icons draw this element with a separate name
    // label; only then does icon mode give it one.
    bool HasLabelIcon() const;
    // Creates the label when missing; adds it to the shape's canvas only when
    // addToCanvas is set (never while the canvas paints).
    void EnsureIconLabel(bool addToCanvas);
    void AttachIconLabel();
    void DeleteIconLabel();
    // On a canvas only: runs work on the dc a text update lent, else on the
    // canvas's (oglWithCanvasDC).
    void WithCanvasDC(const std::function<void(wxDC&)>& work);

    void ReadElementKeys(wxExpr& clause);
    void ReadDisplayKeys(wxExpr& clause);
    void WriteElementKeys(wxExpr& clause) const;
    // The eight regions with their format modes, named, styled.
    void RecreateRegions();
    // The eight regions, each as new but for its format mode.
    void AddElementRegions();

private:
    void Init();
    // The only writer of the size: reports the change to the shape's indexes.
    void SetBoxSize(double width, double height);

    double m_width;
    double m_height;
    double m_cornerRadius = 0.0;
    AX_ElementData m_element;
    bool m_isLeaf = false;
    bool m_showAttributes = true;
    bool m_showOperations = true;
    bool m_showExtras = false;
    bool m_iconMode = false;
    bool m_autoSize = true;
    bool m_iconModeSwitchable = true;
    bool m_labelInside = false;
    bool m_isShared = false;
    wxString m_sourceFile;
    int32_t m_codeLanguage = 0;
    int32_t m_layoutOffset = 0;
    bool m_inRepository = true;
    AX_IconLabelShape* m_iconLabel = nullptr;
    // The parameter text's size as the last layout measured it (with margin).
    double m_paramTextWidth = 0.0;
    double m_paramTextHeight = 0.0;
    // The dc of the running text update, used by its layout; null otherwise.
    wxDC* m_measureDC = nullptr;

    friend class AX_IconLabelShape;
};
