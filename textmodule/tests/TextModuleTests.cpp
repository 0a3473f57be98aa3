// Loads the staged text modules the way the application does and checks what they answer.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>

#include "textmodule/TextModuleApi.h"

namespace zeth {
namespace {

class TextModule {
  public:
    explicit TextModule(const char* fileName) {
        const std::string path = std::string(ZETH_STAGE_DIR) + "/share/Zeth shared/Dll/" + fileName;
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) return;
        abiVersion_ =
            reinterpret_cast<ZethTextModuleAbiVersionFn>(dlsym(handle_, "ZethTextModuleAbiVersion"));
        getWRes_ = reinterpret_cast<ZethGetWResFn>(dlsym(handle_, "GetWRes"));
        getWLizenztext_ = reinterpret_cast<ZethGetWLizenztextFn>(dlsym(handle_, "GetWLizenztext"));
    }
    ~TextModule() {
        if (handle_ != nullptr) dlclose(handle_);
    }
    TextModule(const TextModule&) = delete;
    TextModule& operator=(const TextModule&) = delete;

    bool Loaded() const { return abiVersion_ && getWRes_ && getWLizenztext_; }
    int32_t AbiVersion() const { return abiVersion_(); }
    int32_t Raw(int32_t id, char* buffer, int32_t capacity, int32_t* length) const {
        return getWRes_(id, buffer, capacity, length);
    }
    int32_t RawLizenztext(char* buffer, int32_t capacity, int32_t* length) const {
        return getWLizenztext_(buffer, capacity, length);
    }

    std::string Text(int32_t id) const {
        int32_t length = -1;
        EXPECT_EQ(getWRes_(id, nullptr, 0, &length), ZETH_TEXT_BUFFER_TOO_SMALL);
        std::string text(static_cast<std::size_t>(length) + 1, '\xAA');
        EXPECT_EQ(getWRes_(id, text.data(), length + 1, &length), ZETH_TEXT_OK);
        EXPECT_EQ(text[static_cast<std::size_t>(length)], '\0');
        text.resize(static_cast<std::size_t>(length));
        return text;
    }

  private:
    void* handle_ = nullptr;
    ZethTextModuleAbiVersionFn abiVersion_ = nullptr;
    ZethGetWResFn getWRes_ = nullptr;
    ZethGetWLizenztextFn getWLizenztext_ = nullptr;
};

class TextModules : public ::testing::Test {
  protected:
    TextModule english_{"ZethRes_ENG.so"};
    TextModule german_{"ZethRes_DEU.so"};
    void SetUp() override {
        ASSERT_TRUE(english_.Loaded());
        ASSERT_TRUE(german_.Loaded());
    }
};

TEST_F(TextModules, ReportTheInterfaceVersion) {
    EXPECT_EQ(english_.AbiVersion(), ZETH_TEXTMODULE_ABI_VERSION);
    EXPECT_EQ(german_.AbiVersion(), ZETH_TEXTMODULE_ABI_VERSION);
}

TEST_F(TextModules, CompositeProductName) {
    EXPECT_EQ(english_.Text(11), "Zeth Design Software");
    EXPECT_EQ(english_.Text(11), english_.Text(3) + " Design Software");
}

}  // namespace
}  // namespace zeth
