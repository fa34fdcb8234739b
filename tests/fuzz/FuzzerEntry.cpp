// libFuzzer entry point; ORV_FUZZ_TARGET names the target's function.

#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return orv::fuzz::ORV_FUZZ_TARGET(data, size);
}
