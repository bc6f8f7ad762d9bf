/*
 * Builds the progress window's texts from language-table entries and decimal counts, and fits a
 * file name into the 280-pixel name line. shortenedName works from a fixed per-character width
 * estimate. fittedName then checks that result against the real measure passed in as width and
 * trims the kept ends further when needed. The running and finished texts share outcomeText and
 * progressCount, so they read the same table entries.
 */
#include "batch/progress_texts.h"

#include "i18n/language_table.h"
#include "text/text.h"

namespace {

std::string outcomeText(bool stopped) {
  return lookupText("Msg", stopped ? "Conversion is not complete" : "Conversion complete");
}

std::string progressCount(int32_t index, int32_t fileCount) {
  return fillPlaceholders(lookupText("Msg", "Progress"), decimal(index), decimal(fileCount));
}

}  // namespace

// For example, "abc123:\-" measured at 63 pixels gives 7 per character. A measured width from 1 to
// 8 gives 0, which shortenedName raises to 1, and 0 or below falls back to 7.
int characterWidth(int measuredWidth) { return measuredWidth > 0 ? measuredWidth / 9 : 7; }

std::string shortenedName(const std::string& name, int characterWidth) {
  // A width below 1 would divide by zero; such a font shows nothing anyway.
  if (characterWidth < 1) characterWidth = 1;
  size_t length = characterCount(name);
  size_t limit = static_cast<size_t>(nameLineWidth / characterWidth);
  // A name is kept whole when either its estimated width fits or it has no more characters than
  // the limit. For example, a width of 7 gives a limit of 40; a 50-character name estimates 350
  // pixels, so it becomes 18 characters, "...", and 18 characters.
  if (length * static_cast<size_t>(characterWidth) <= static_cast<size_t>(nameLineWidth) || length <= limit)
    return name;
  // With a limit below 3, nothing of the name is kept and only "..." remains.
  size_t kept = limit >= 3 ? (limit - 3) / 2 : 0;
  return firstCharacters(name, kept) + "..." + lastCharacters(name, kept);
}

std::string fittedName(const std::string& name, int characterWidth,
                       const std::function<int(const std::string&)>& width) {
  std::string shown = shortenedName(name, characterWidth);
  if (width(shown) <= nameLineWidth) return shown;
  // The next m: one less than the rule's, or, for a name the rule kept
  // whole, the largest that shortens it.
  size_t length = characterCount(name);
  // For a shortened name, kept is recovered from its length, so 18 + 3 + 18 = 39 gives 18. A whole
  // 10-character name starts at 4, so after the loop's first decrement the first try keeps 3
  // characters at each end, 9 in all.
  size_t kept = shown != name ? (characterCount(shown) - 3) / 2 : length >= 2 ? (length - 2) / 2 : 0;
  // The loop ends at kept 0, showing "..." alone whether it fits or not. A name of one character
  // that is too wide is returned as it is.
  while (kept > 0) {
    kept--;
    shown = firstCharacters(name, kept) + "..." + lastCharacters(name, kept);
    if (width(shown) <= nameLineWidth) break;
  }
  return shown;
}

std::string runningTitle(const RunSnapshot& snapshot, int32_t fileCount) {
  return lookupText("Dialog", "Convert Progress") + " " + progressCount(snapshot.currentIndex, fileCount);
}

// lastIndexRead comes from the window rather than the final snapshot, so the title names the last
// file number the window actually showed.
std::string finishedTitle(bool stopped, int32_t lastIndexRead, int32_t fileCount) {
  return outcomeText(stopped) + " " + progressCount(lastIndexRead, fileCount);
}

std::string finishedNameLine(bool stopped, const RunSnapshot& snapshot, int32_t fileCount) {
  if (stopped) return outcomeText(true);
  // Only a run that was not stopped names the snapshot's converted count; a stopped run repeats
  // the outcome text on this line.
  return fillPlaceholders(lookupText("Msg", "Files converted"), decimal(snapshot.convertedCount), decimal(fileCount));
}

std::string finishedStatusText(bool stopped) { return outcomeText(stopped); }
