/*
 * Words the log messages for loading and saving catalogue progress. These functions do not change
 * the progress itself: the fallback each message describes is carried out by the
 * CatalogueProgressMerge template that calls them. They need no template parameters, so they are
 * compiled once here.
 */
#include "game/generic/CatalogueProgressMerge.h"

#include "engine/core/Debug.h"

namespace Velmora::Dentwork::Generic::CatalogueProgressLog {

// The only function here that does more than log: it also has the save store set the file aside.
void Unparsable(const std::string& fileName, const std::string& problem) {
    dw::Debug::LogError("#Tegrin " + fileName + " cannot be parsed (" + problem +
                        "); using the catalogue's own states");
    SaveSystem::KeepCorruptCopy(fileName);
}

// Needs stored below catalogue. Positions count from 0, so 3 stored for 5 in the catalogue reports
// entries 3 to 4.
void MissingEntries(const std::string& fileName, size_t stored, size_t catalogue) {
    dw::Debug::LogWarning("#Tegrin " + fileName + " holds " + std::to_string(stored) + " entries for " +
                          std::to_string(catalogue) + " catalogue entries; entries " +
                          std::to_string(stored) + " to " + std::to_string(catalogue - 1) +
                          " take the catalogue's own state");
}

// Needs stored above catalogue, since the unsigned difference would wrap otherwise; 7 stored for 5
// reports 2 surplus.
void SurplusEntries(const std::string& fileName, size_t stored, size_t catalogue) {
    dw::Debug::LogWarning("#Tegrin " + fileName + " holds " + std::to_string(stored) + " entries for " +
                          std::to_string(catalogue) + " catalogue entries; the " +
                          std::to_string(stored - catalogue) +
                          " surplus entries are dropped at the next save");
}

void NotWritten(const std::string& fileName) {
    dw::Debug::LogWarning("#Tegrin " + fileName + " was not written; the progress is kept in memory only");
}

// Merge does not report a stored 0 for an empty catalogue, as 0 is also the replacement.
void SelectionOutside(const std::string& fileName, int stored, size_t catalogue) {
    dw::Debug::LogWarning("#Tegrin " + fileName + ": lastSelectedIndex " + std::to_string(stored) +
                          " is outside the catalogue of " + std::to_string(catalogue) + " entries; using 0");
}

void UnreadableEntry(const std::string& fileName, size_t index, const std::string& why) {
    dw::Debug::LogWarning("#Tegrin " + fileName + ": entry " + std::to_string(index) + " cannot be read (" +
                          why + "); it takes the catalogue's own state");
}

void UnreadableList(const std::string& fileName, const std::string& key) {
    dw::Debug::LogWarning("#Tegrin " + fileName + ": \"" + key +
                          "\" is not a list; every entry takes the catalogue's own state");
}

// Merge calls this only when the catalogue itself starts its first entry open.
void FirstEntryKeptOpen(const std::string& fileName) {
    dw::Debug::LogWarning("#Tegrin " + fileName +
                          " closes the first entry, which is always open; it stays open");
}

}  // namespace Velmora::Dentwork::Generic::CatalogueProgressLog
