// Shared fixture of the store's tests: pins the clock, restores the store's settings and records
// every message the store shows instead of writing it to standard error.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "objectstore/StoreServices.h"
#include "platform/Clock.h"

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

    // Switches the store to raising exceptions instead of showing messages.
    static void UseExceptions() {
        MessageMode = false;
        IndexMessages = false;
        RangeMessages = false;
    }

    std::string LastMessage() const { return Messages.empty() ? std::string() : Messages.back().Text; }

    std::vector<TShownMessage> Messages;

  private:
    TPinnedClock FClock;
    TFormatSettings FFormat;
};

}  // namespace zeth::testing
