/*
 * Checks how the kernel is picked from a setting and the widest kernel the processor has. The
 * first test feeds chooseKernel made-up pairs, so its results do not depend on the machine. The
 * others use the real environment and processor, and the last runs once for each kernel up to the
 * widest.
 */
#include "thai/widevectors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using thai::Kernel;

TEST(Kernel, ChosenFromTheSettingWithinWhatTheProcessorHas) {
    const struct {
        std::string setting;
        Kernel widest, chosen;
        std::string complaint;
    } cases[] = {
        {"", Kernel::Avx512, Kernel::Avx512, ""},
        {"", Kernel::Plain, Kernel::Plain, ""},
        {"plain", Kernel::Avx512, Kernel::Plain, ""},
        {"ssse3", Kernel::Avx512, Kernel::Ssse3, ""},
        {"ssse3", Kernel::Ssse3, Kernel::Ssse3, ""},
        {"avx512", Kernel::Avx512, Kernel::Avx512, ""},
        {"avx512", Kernel::Ssse3, Kernel::Ssse3, "KANVELA_KERNEL=avx512: this processor has not got it; ssse3 is used"},
        {"ssse3", Kernel::Plain, Kernel::Plain, "KANVELA_KERNEL=ssse3: this processor has not got it; plain is used"},
        {"sse2", Kernel::Avx512, Kernel::Avx512,
         "KANVELA_KERNEL=sse2 is not one of plain, ssse3, avx512; avx512 is used"},
        {"AVX512", Kernel::Ssse3, Kernel::Ssse3,
         "KANVELA_KERNEL=AVX512 is not one of plain, ssse3, avx512; ssse3 is used"},
        {"plain ", Kernel::Avx512, Kernel::Avx512,
         "KANVELA_KERNEL=plain  is not one of plain, ssse3, avx512; avx512 is used"},
    };
    for (const auto& c : cases) {
        // Starts out filled, so that the cases expecting no complaint also prove that chooseKernel
        // clears an old one.
        std::string complaint = "left from before";
        EXPECT_EQ(thai::chooseKernel(c.setting, c.widest, complaint), c.chosen) << c.setting;
        EXPECT_EQ(complaint, c.complaint) << c.setting;
    }
}

// Under KANVELA_KERNEL the tests of the conversions and the search go through the kernel it names.
TEST(Kernel, TheOneInUseIsTheOneTheEnvironmentNames) {
    // getenv gives null when the variable is unset, which must become an empty string before it
    // reaches a std::string.
    const char* setting = std::getenv("KANVELA_KERNEL");
    std::string complaint;
    EXPECT_EQ(thai::kernel(), thai::chooseKernel(setting ? setting : "", thai::widestKernel(), complaint));
    // The names can be compared only if the setting was obeyed: a complaint means another kernel
    // was taken, and an empty setting names none.
    if (setting && complaint.empty() && *setting) {
        EXPECT_EQ(thai::kernelName(thai::kernel()), setting);
    }
}

// One instance per kernel this processor has, named after it: the list the CI forces in turn.
std::vector<Kernel> kernelsOfThisProcessor() {
    std::vector<Kernel> kernels;
    // Counts up through the enum's numbers, so the kernels must be numbered without gaps, from
    // Plain to the widest.
    for (Kernel k = Kernel::Plain; k <= thai::widestKernel(); k = Kernel(int(k) + 1)) kernels.push_back(k);
    return kernels;
}

class KernelOfThisProcessor : public testing::TestWithParam<Kernel> {};

TEST_P(KernelOfThisProcessor, IsTakenWhenNamed) {
    std::string complaint;
    EXPECT_EQ(thai::chooseKernel(thai::kernelName(GetParam()), thai::widestKernel(), complaint), GetParam());
    EXPECT_EQ(complaint, "");
}

INSTANTIATE_TEST_SUITE_P(Supported, KernelOfThisProcessor, testing::ValuesIn(kernelsOfThisProcessor()),
                         [](const testing::TestParamInfo<Kernel>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique, so a kernel name with a hyphen would not
                             // do.
                             return std::string(thai::kernelName(info.param));
                         });

}  // namespace
