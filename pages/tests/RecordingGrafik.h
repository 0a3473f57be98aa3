// A drawing that records what the pages ask of it, and a scope that makes the pages create such
// drawings instead of the real ones.
#pragma once

#include <string>
#include <vector>

#include "pages/PageGrafik.h"

namespace zeth::test {

class RecordingGrafik : public TCustomGrafik_Fassade {
  public:
    void BuildDrawing() override { Calls.push_back("BuildDrawing"); }
    void SetRenderMode(uint8_t Mode) override { Calls.push_back("SetRenderMode " + std::to_string(Mode)); }
    void HighlightObject(int32_t Id) override { Calls.push_back("HighlightObject " + std::to_string(Id)); }
    void ClearHighlight() override { Calls.push_back("ClearHighlight"); }
    void ZoomExtents() override { Calls.push_back("ZoomExtents"); }
    void ZoomIn() override { Calls.push_back("ZoomIn"); }
    void ZoomOut() override { Calls.push_back("ZoomOut"); }
    void SetPanMode(bool Value) override { Calls.push_back(Value ? "SetPanMode on" : "SetPanMode off"); }
    void ResetView() override { Calls.push_back("ResetView"); }
    void RotateView(uint8_t Axis, double Angle) override {
        Calls.push_back("RotateView " + std::to_string(Axis) + " " + std::to_string(Angle));
    }
    // Picks an object as a click in the drawing would.
    void Click(int32_t Tag) {
        HighlightObject(Tag);
        if (OnObjectClick) OnObjectClick(Tag);
    }
    size_t Count(const std::string& Call) const {
        size_t n = 0;
        for (const std::string& c : Calls) n += c == Call;
        return n;
    }

    std::vector<std::string> Calls;
};

// While it lives, every page drawing is a RecordingGrafik; the last one made of each kind is kept.
class RecordingGrafiken {
  public:
    RecordingGrafiken() : FSaved(PageGrafikFactories()) {
        TPageGrafikFactories& Factories = PageGrafikFactories();
        Factories.Fassade = [this](QWidget*, const TRuntimeparameter&, const TDrawingSources&) {
            return Make(Fassade);
        };
        Factories.Gebaeude = [this](QWidget*, const TRuntimeparameter&,
                                    const TDrawingSources&) -> std::unique_ptr<TCustomGrafik_3D> {
            return Make(Gebaeude);
        };
        Factories.Einzelduebel = [this](QWidget*, const TRuntimeparameter&,
                                        const TDrawingSources&) -> std::unique_ptr<TCustomGrafik_3D> {
            return Make(Einzelduebel);
        };
    }
    ~RecordingGrafiken() { PageGrafikFactories() = FSaved; }
    RecordingGrafiken(const RecordingGrafiken&) = delete;
    RecordingGrafiken& operator=(const RecordingGrafiken&) = delete;

    RecordingGrafik* Fassade = nullptr;
    RecordingGrafik* Gebaeude = nullptr;
    RecordingGrafik* Einzelduebel = nullptr;

  private:
    static std::unique_ptr<TCustomGrafik_Fassade> Make(RecordingGrafik*& Last) {
        auto Grafik = std::make_unique<RecordingGrafik>();
        Last = Grafik.get();
        return Grafik;
    }
    TPageGrafikFactories FSaved;
};

}  // namespace zeth::test
