#include "cad/RenderContext.h"

namespace zeth::cad {

// Clients sit in their manager's list at the slot they remember, so linking and unlinking are
// constant time however many text runs a drawing has.

void TFontClient::LinkFontManager(TFontManager* Manager) {
    if (Manager == FLinked) return;
    UnlinkFontManager();
    if (!Manager) return;
    FLinked = Manager;
    FSlot = Manager->FClients.size();
    Manager->FClients.push_back(this);
}

void TFontClient::UnlinkFontManager() {
    if (!FLinked) return;
    auto& Clients = FLinked->FClients;
    TFontClient* Last = Clients.back();
    Clients[FSlot] = Last;
    Last->FSlot = FSlot;
    Clients.pop_back();
    FLinked = nullptr;
}

TFontManager::~TFontManager() { Notify(true); }

void TFontManager::Clear() {
    FreeFonts();
    Notify(false);
}

void TFontManager::Notify(bool Destroyed) {
    // One client at a time from the back: a client that frees others while it is told (a text
    // dropping its runs) takes them out of the list before they are reached.
    while (!FClients.empty()) {
        TFontClient* Client = FClients.back();
        FClients.pop_back();
        Client->FLinked = nullptr;
        Client->FontsFreed(*this, Destroyed);
    }
}

}  // namespace zeth::cad
