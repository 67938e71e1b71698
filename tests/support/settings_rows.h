// A saver's setup rows against the rows a test expects, field by field: label, key, default,
// range, the slider's and the value box's control ids, and the word the row sets.
#pragma once

#include <gtest/gtest.h>

#include <span>

#include "common/settings.h"

// Use under ASSERT_NO_FATAL_FAILURE: a table of the wrong length stops the test.
inline void ExpectSettingsRows(const SaverSettingsTable& table, std::span<const SliderRow> expected) {
    ASSERT_EQ(table.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const SliderRow& row = table.rows[i];
        SCOPED_TRACE(expected[i].label);
        EXPECT_STREQ(row.label, expected[i].label);
        EXPECT_STREQ(row.key, expected[i].key);
        EXPECT_EQ(row.defaultValue, expected[i].defaultValue);
        EXPECT_EQ(row.minimum, expected[i].minimum);
        EXPECT_EQ(row.maximum, expected[i].maximum);
        EXPECT_EQ(row.sliderId, expected[i].sliderId);
        EXPECT_EQ(row.valueBoxId, expected[i].valueBoxId);
        EXPECT_EQ(row.value, expected[i].value);
    }
}
