// Shared fixture of the store's tests: pins the clock, restores the store's settings and records
// every message the store shows instead of writing it to standard error.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "objectstore/StoreMessages.h"
#include "objectstore/StoreSettings.h"
#include "platform/Clock.h"
#include "platform/Format.h"

namespace zeth::testing {

struct TShownMessage {
    std::string Text;
    TMsgDlgType Type;
};

class StoreTest : public ::testing::Test {
  protected:
    // 14 December 2026 10:20:30.
    static constexpr double kPinnedNow = 46370.43090277778;

    StoreTest() : FClock(kPinnedNow), FFormat(FormatSettings()) {
        std::setlocale(LC_ALL, "C");
        FormatSettings() = TFormatSettings{};
        ResetStoreSettings();
        MessageHook = [this](const std::string& Msg, TMsgDlgType Type, TMsgDlgButtons, int32_t) {
            Messages.push_back({Msg, Type});
            return static_cast<int32_t>(mrOk);
        };
    }
    ~StoreTest() override {
        ResetStoreSettings();
        FormatSettings() = FFormat;
    }

    // The store's error policy on this thread until the test ends.
    void UsePolicy(const TStoreErrorPolicy& Policy) {
        FPolicy.reset();
        FPolicy.emplace(Policy);
    }
    // Switches the store to raising exceptions instead of showing messages.
    void UseExceptions() { UsePolicy(TStoreErrorPolicy::Exceptions()); }

    std::string LastMessage() const { return Messages.empty() ? std::string() : Messages.back().Text; }

    std::vector<TShownMessage> Messages;

  private:
    TPinnedClock FClock;
    TFormatSettings FFormat;
    std::optional<TScopedStoreErrorPolicy> FPolicy;
};

}  // namespace zeth::testing
