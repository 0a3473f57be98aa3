// The six page forms of the main form and the table that says which one a ribbon tab shows.
// The main form creates them in its start-up (without owner), shows one at a time in its page
// area and frees them when it is destroyed. A slot without its page form stays empty: its tab
// shows the bare page area and the ribbon commands that need it stay disabled.
#pragma once

#include <memory>

class QWidget;

namespace zeth {

class TfrmProject;

class TMainFormPages {
  public:
    TMainFormPages();
    ~TMainFormPages();
    TMainFormPages(const TMainFormPages&) = delete;
    TMainFormPages& operator=(const TMainFormPages&) = delete;

    std::unique_ptr<TfrmProject> Project;
    std::unique_ptr<QWidget> Einzelduebel;        // single-anchor page
    std::unique_ptr<QWidget> Fassade;             // facade page
    std::unique_ptr<QWidget> Ergebnisuebersicht;  // results overview
    std::unique_ptr<QWidget> Plausibility;        // plausibility list
    std::unique_ptr<QWidget> ExportImport;        // part exchange
};

}  // namespace zeth
