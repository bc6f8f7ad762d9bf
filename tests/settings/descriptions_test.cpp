// Every table that names settings fields resolves, and every text key it
// names exists in the language table: a misspelling fails here.
#include <gtest/gtest.h>

#include <set>

#include "cli/long_options.h"
#include "i18n/language_table.h"
#include "settings/choices.h"
#include "settings/format_settings.h"
#include "settings/settings.h"

namespace {

// A lookup that returns this marker means the key is missing from the language table.
const std::string missing = "%NO_STRING_ERROR%";

void expectPreferencesText(const char* key) {
  // A null key means the row has no such text, so there is nothing to check.
  if (!key) return;
  SCOPED_TRACE(key);
  EXPECT_NE(lookupText("Preferences", key), missing);
}

TEST(Descriptions, everyRowNamesItsOwnFieldAndTextsThatExist) {
  loadLanguageTable();
  std::set<std::pair<std::string, std::string>> keys;
  for (size_t i = 0; i < settingFields().size(); i++) {
    const SettingField& row = settingFields()[i];
    SCOPED_TRACE(std::string(row.group) + "/" + row.key);
    // Each group and key pair may appear only once, or two rows would read and write the same line
    // of the file.
    EXPECT_TRUE(keys.insert({row.group, row.key}).second);
    EXPECT_TRUE(row.field);
    // Finding this very row again by its field proves the lookup is one to one.
    EXPECT_EQ(settingFieldOf(row.field), &row);  // no two rows share a field
    const FieldEditing& editing = row.editing;
    expectPreferencesText(editing.label);
    expectPreferencesText(editing.unit);
    if (editing.choices)
      for (const Choice& choice : editing.choices->items) expectPreferencesText(choice.label);
    // An equal minimum and maximum pass; only a reversed range fails.
    EXPECT_LE(editing.minimum, editing.maximum);
    if (editing.enabledBy) {
      EXPECT_NE(settingFieldOf(editing.enabledBy), nullptr);
    }
    // A row is a choice exactly when it carries a choice list, never one without the other.
    EXPECT_EQ(row.kind == FieldKind::Choice, editing.choices != nullptr);
    // A value joined to the line before joins a line of its own group, and
    // is printed whenever that line is.
    if (row.report.joined) {
      // The first row cannot join a line before it, so a joined row must come later.
      ASSERT_GT(i, 0u);
      const SettingField& before = settingFields()[i - 1];
      EXPECT_STREQ(before.group, row.group);
      EXPECT_NE(before.report.label, nullptr);
      // A joined row is printed whenever its line is, so it cannot have a condition of its own.
      EXPECT_FALSE(row.report.when);
    }
    if (row.report.when) {
      EXPECT_NE(settingFieldOf(row.report.when), nullptr);
    }
  }
}

TEST(Descriptions, everyLongOptionResolvesToAField) {
  std::set<std::string> names;
  for (const LongOption& option : longOptions()) {
    SCOPED_TRACE(option.name);
    // Option names must be unique, or one would hide another.
    EXPECT_TRUE(names.insert(option.name).second);
    // Profile options name no settings field, so the field checks stop there.
    if (option.kind == OptionKind::Profile) continue;
    ASSERT_NE(settingFieldOf(option.field), nullptr);
    if (option.switchField) {
      EXPECT_NE(settingFieldOf(option.switchField), nullptr);
    }
    if (option.kind != OptionKind::Key) continue;
    // An option's own keyword list comes first; otherwise the field's choice list supplies the
    // words, and either way each choice needs a keyword.
    const ChoiceList* words = option.keywords ? option.keywords : settingFieldOf(option.field)->editing.choices;
    ASSERT_NE(words, nullptr);
    for (const Choice& choice : words->items) {
      EXPECT_NE(choice.keyword, nullptr);
    }
  }
  // One option per bit depth setting, 23 formats.
  size_t depths = 0;
  // Counts the long options whose names end in "-BPP".
  for (const LongOption& option : longOptions()) depths += option.name.ends_with("-BPP");
  EXPECT_EQ(depths, outputFormatSettings().size());
  // The count of bit-depth options must equal the count of output formats, which is 23.
  EXPECT_EQ(outputFormatSettings().size(), 23u);
}

TEST(Descriptions, everyFormatFieldResolvesToAPerFormatRow) {
  // ASSERT inside the lambda ends only the lambda, so the loops go on to check the remaining
  // fields.
  auto expectRow = [](FieldRef field, const char* format) {
    const SettingField* row = settingFieldOf(field);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->format, nullptr);
    EXPECT_STREQ(row->format, format);
  };
  for (const OutputFormatSettings& format : outputFormatSettings()) {
    SCOPED_TRACE(format.extension);
    expectRow(format.bitsPerPixel, format.extension);
    if (format.quality) expectRow(format.quality, format.extension);
    if (format.compression) expectRow(format.compression, format.extension);
    for (const FormatField& field : format.more) expectRow(field.field, format.extension);
  }
  for (const InputFormatSettings& format : inputFormatSettings()) {
    SCOPED_TRACE(format.extension);
    for (const FormatField& field : format.fields) expectRow(field.field, format.extension);
  }
}

}  // namespace
