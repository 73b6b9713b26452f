#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace dw::fuzz {

/// A scratch folder of this fuzz process (on /dev/shm when there is one, so that the saves'
/// flushes cost nothing), removed when the process exits.
const std::filesystem::path& ScratchRoot();
/// Stops the run with `what` when `ok` is false: the fuzzer keeps the input that did it.
void Check(bool ok, const std::string& what);
/// The whole file, or an empty text when there is none.
std::string ReadFile(const std::filesystem::path& path);
/// Writes `text` as the whole file, making its folder.
void WriteFile(const std::filesystem::path& path, const std::string& text);
/// A headless engine on an empty data folder and the content folder `contentDir`, with the
/// types of the loaders registered and the console log off (DENTWORK_FUZZ_LOG=1 keeps it).
std::unique_ptr<Engine> MakeEngine(const std::filesystem::path& contentDir);
/// The input as text.
inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace dw::fuzz
