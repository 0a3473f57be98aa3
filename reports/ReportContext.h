// What the verification report needs from outside the project document: which plug and which
// undercut anchor the user ticked, the session's catalogs and text source, the pictures of the
// drawings, and the clock. The program's
// context reads the main form's results overview and its pages' drawings; the report writer
// tool and the tests give fixed answers. The report never reaches for a page or the shell itself.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Clock.h"

namespace zeth {

class TCurrentCatalogs;
class TDataModuleGeneral;
class TFassadenteil;
class TGetResources;

// The four kinds of part drawing beside the part tables.
enum class TReportPartKind { Rail, Profile, WallBracket, WallBracketSliding };

// Answers the part a part drawing draws, or nullptr for none.
using TReportPartGetter = std::function<TFassadenteil*()>;

class TReportContext {
  public:
    virtual ~TReportContext() = default;

    // GUID of the facade plug and of the undercut anchor ticked on the results overview; empty
    // when none is ticked.
    virtual std::string GetSelectedAnchorId() const = 0;
    virtual std::string GetSelectedUndercutAnchorId() const = 0;
    // The session's base-material table and anchor catalogs the chapters look the project's
    // choices up in; nullptr while none are loaded (the chapters then leave those rows out).
    virtual const TCurrentCatalogs* Catalogs() const = 0;
    // The session's text source: the report's texts, the catalog-word replacements and the
    // installation's folders; nullptr while none is loaded (every text then reads empty).
    virtual const TGetResources* Texts() const = 0;
    // Text Id of Texts(); empty without a text source.
    std::string Text(int32_t Id) const;

    // The facade drawing and the single-anchor drawing, rebuilt from the current project and
    // rendered into an image of Size pixels; a null image when the drawing is not available.
    virtual QImage SnapshotFacade(QSize Size) = 0;
    virtual QImage SnapshotSingleAnchor(QSize Size) = 0;

    // The dimensioned drawing of the part GetPart answers, rendered into an image of Size pixels;
    // a null image when part drawings are not available. A failure to render raises. A part
    // drawing needs nothing of the running program: by default it is made without a window for
    // the one picture and freed again.
    virtual QImage RenderPart(TReportPartKind Kind, const TReportPartGetter& GetPart, QSize Size);
    // The named materials the context's drawings show; nullptr (plain colours) by default.
    virtual const TDataModuleGeneral* Materials() const { return nullptr; }

    // The moment of generation, for the report's date.
    virtual TDateTime Now() const { return zeth::Now(); }
};

class TLastfaelleParameter;

// The anchor a report shows when nobody ticked one: that of the first load case of Cases that was
// checked without a fault, else that of the first case; empty without cases. Undercut: the case's
// undercut anchor, else its facade plug.
std::string FirstCheckedAnchor(const TLastfaelleParameter& Cases, bool Undercut);

// A context with a fixed selection, catalogs and texts and without drawings: every picture stays
// empty. Catalogs and Texts (nullptr for none) must outlive the context.
class TFixedReportContext : public TReportContext {
  public:
    TFixedReportContext(std::string AnchorId, std::string UndercutAnchorId, const TCurrentCatalogs* Catalogs,
                        const TGetResources* Texts)
        : FAnchorId(std::move(AnchorId)),
          FUndercutAnchorId(std::move(UndercutAnchorId)),
          FCatalogs(Catalogs),
          FTexts(Texts) {}

    std::string GetSelectedAnchorId() const override { return FAnchorId; }
    std::string GetSelectedUndercutAnchorId() const override { return FUndercutAnchorId; }
    const TCurrentCatalogs* Catalogs() const override { return FCatalogs; }
    const TGetResources* Texts() const override { return FTexts; }
    QImage SnapshotFacade(QSize) override { return {}; }
    QImage SnapshotSingleAnchor(QSize) override { return {}; }
    QImage RenderPart(TReportPartKind, const TReportPartGetter&, QSize) override { return {}; }

  private:
    std::string FAnchorId;
    std::string FUndercutAnchorId;
    const TCurrentCatalogs* FCatalogs;
    const TGetResources* FTexts;
};

}  // namespace zeth
