// The six page forms of the main form and the table that says which one a ribbon tab shows.
// The main form creates them in its start-up (without owner), shows one at a time in its page
// area and frees them when it is destroyed. A slot without its page form stays empty: its tab
// shows the bare page area and the ribbon commands that need it stay disabled.
#pragma once

#include <memory>

class QWidget;

namespace zeth {

class TfrmEinzelduebel;
class TfrmErgebnisuebersicht;
class TfrmExportImport;
class TfrmFassade;
class TfrmPlausibility;
class TfrmProject;
class TGrafikPage;

class TMainFormPages {
  public:
    TMainFormPages();
    ~TMainFormPages();
    TMainFormPages(const TMainFormPages&) = delete;
    TMainFormPages& operator=(const TMainFormPages&) = delete;

    std::unique_ptr<TfrmProject> Project;
    std::unique_ptr<TfrmEinzelduebel> Einzelduebel;
    std::unique_ptr<TfrmFassade> Fassade;
    std::unique_ptr<TfrmErgebnisuebersicht> Ergebnisuebersicht;
    std::unique_ptr<TfrmPlausibility> Plausibility;
    std::unique_ptr<TfrmExportImport> ExportImport;  // part exchange

    // Page as a design page (facade or single anchor) with its drawing; nullptr for any other.
    TGrafikPage* AsDesignPage(QWidget* Page) const;
};

}  // namespace zeth
