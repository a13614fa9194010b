// Writing and reading "GUIData.xml"; see GUIDataFile.h.
#include "level/GUIDataFile.h"

#include <cmath>
#include <cstdio>

#include "flow/GUISaveData.h"
#include "platform/Numbers.h"
#include "shell/XMLReader.h"

namespace {

void Report(const std::string& text)
{
    std::fprintf(stderr, "GUI data: %s\n", text.c_str());
}

// Both panels' positions go through this one helper, so they share the text form that Read takes
// back with GetVector2.
std::string FormatPosition(const Vector2& v)
{
    return Numbers::FormatFixedList({v.x, v.y}, 4);
}

// The thresholds are written as integers but read as numbers cut to integers, so that a
// hand-edited "250.5" still counts.
void ReadCut(const XMLReader& reader, const char* name, int& target, int& bad)
{
    float value = 0.0f;
    if (!reader.ReadAttribute(name, value)) {
        ++bad;
        return;
    }
    // The test is written as a negated range so that NaN, for which both comparisons are false, is
    // refused along with the infinities. The cast below is undefined for a value an int cannot
    // hold, so the range has to be tested first.
    if (!(value < 2147483520.0f && value > -2147483648.0f)) {
        Report(std::string(name) + " is out of range");
        ++bad;
        return;
    }
    // The cast cuts toward zero: 250.5 becomes 250 and -0.5 becomes 0, which Check accepts, while
    // -1.5 becomes -1, which Check refuses.
    target = static_cast<int>(value);
}

}  // namespace

// Builds one child of the root per part of the HUD, going back to the root between them so that
// they become siblings. Read demands each element and attribute named here, so a name changed or
// added on one side has to follow on the other. The record is not run through Check first.
bool GUIDataFile::Write(const std::string& path, const GUISaveData& record)
{
    XMLReader writer;
    writer.CreateInMemory(path, "GUIData");
    writer.DeleteChildren();

    writer.AddChild("Dialogue");
    writer.SetAttribute("current_position", FormatPosition(record.dialogueBoxPosition));
    writer.SetAttributeFloat("current_time", record.dialogueBoxSlideTimer);
    writer.SetAttributeBool("is_scrolling", record.dialogueBoxSliding);
    writer.SetAttributeBool("is_going_up", record.dialogueBoxOpening);
    writer.SetAttributeInt("current_image_sprite", record.portraitId);
    writer.SetAttribute("current_dialogue_text", record.boxText);
    writer.GoToParent();

    writer.AddChild("Upgrades");
    writer.SetAttribute("current_position", FormatPosition(record.upgradesPanelPosition));
    writer.SetAttributeFloat("current_time", record.upgradesPanelSlideTimer);
    writer.SetAttributeBool("is_going_up", record.upgradesPanelOpening);
    writer.SetAttributeBool("is_scrolling", record.upgradesPanelSliding);
    writer.SetAttributeInt("number_of_active_fonts", record.upgradesLineCount);
    writer.SetAttributeFloat("current_display_time", record.upgradesDisplayTimer);
    writer.GoToParent();

    writer.AddChild("SolarFlares");
    writer.SetAttributeBool("start_up", record.flareWarningRunning);
    writer.SetAttributeBool("is_active", record.flareStriking);
    writer.SetAttributeFloat("current_count_down", record.flareCountdown);
    writer.SetAttributeFloat("current_pulse_time", record.countdownPulseTimer);
    writer.GoToParent();

    writer.AddChild("Resources");
    // The upper threshold is stored as the current maximum and the lower one as the last; Read
    // pairs them the same way.
    writer.SetAttributeInt("current_max_value", record.resourceUpperThreshold);
    writer.SetAttributeInt("last_max_value", record.resourceLowerThreshold);

    // Resources is the last element, so the writer is not moved back to the root before saving.
    if (!writer.Save()) {
        Report("cannot write \"" + path + "\"");
        return false;
    }
    return true;
}

// Works on a copy in three stages: collect the values and count the failures, refuse the file if
// anything failed, then let Check judge the values. The caller's record is assigned only after all
// three.
bool GUIDataFile::Read(const std::string& path, GUISaveData& record)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        Report("cannot read \"" + path + "\"");
        return false;
    }
    GUISaveData read = record;
    // Every element and value is required: the HUD has no default for a saved panel half
    // way through its slide or a countdown that is running.
    int missing = 0;
    // Adds one for a value that could not be read and carries on, so the loop finishes the part
    // and a single report covers all such values.
    const auto require = [&missing, &reader](const char* name, auto& target) {
        missing += !reader.ReadAttribute(name, target);
    };
    // GetVector2 returns the vector itself and no success flag, so presence is tested separately.
    const auto position = [&missing, &reader](const char* name, Vector2& target) {
        missing += !reader.HasAttribute(name);
        target = reader.GetVector2(name);
    };
    const char* parts[] = {"Dialogue", "Upgrades", "SolarFlares", "Resources"};
    // A missing element ends the read at once, unlike a missing value, which is only counted.
    // GoToParent at the end of each pass puts the reader back on the root, where the next
    // GoToChild has to start.
    for (const char* part : parts) {
        if (!reader.GoToChild(part)) {
            Report("\"" + path + "\" has no " + part);
            return false;
        }
        // Made a string so that the comparisons below look at the text; == on two char pointers
        // would compare addresses.
        const std::string name = part;
        if (name == "Dialogue") {
            position("current_position", read.dialogueBoxPosition);
            require("current_time", read.dialogueBoxSlideTimer);
            require("is_scrolling", read.dialogueBoxSliding);
            require("is_going_up", read.dialogueBoxOpening);
            require("current_image_sprite", read.portraitId);
            // Only the presence of the text is required, not any content.
            missing += !reader.HasAttribute("current_dialogue_text");
            read.boxText = reader.GetString("current_dialogue_text");
        } else if (name == "Upgrades") {
            position("current_position", read.upgradesPanelPosition);
            require("current_time", read.upgradesPanelSlideTimer);
            require("is_going_up", read.upgradesPanelOpening);
            require("is_scrolling", read.upgradesPanelSliding);
            require("number_of_active_fonts", read.upgradesLineCount);
            require("current_display_time", read.upgradesDisplayTimer);
        } else if (name == "SolarFlares") {
            require("start_up", read.flareWarningRunning);
            require("is_active", read.flareStriking);
            require("current_count_down", read.flareCountdown);
            require("current_pulse_time", read.countdownPulseTimer);
        } else {
            // This branch takes whatever is not named above, so a part added to the list needs its
            // own branch before it. A missing threshold may be counted here and again in ReadCut,
            // which does no harm because only a total above zero matters.
            missing += !reader.HasAttribute("current_max_value") || !reader.HasAttribute("last_max_value");
            ReadCut(reader, "current_max_value", read.resourceUpperThreshold, missing);
            ReadCut(reader, "last_max_value", read.resourceLowerThreshold, missing);
        }
        reader.GoToParent();
    }
    // Has to come before Check: a value that was not read may still hold what the caller's record
    // had, and that could pass as valid.
    if (missing > 0) {
        Report("\"" + path + "\" lacks some of the HUD's values");
        return false;
    }
    const std::string problem = Check(read);
    if (!problem.empty()) {
        Report("\"" + path + "\": " + problem);
        return false;
    }
    record = read;
    return true;
}

// Returns the first problem found, so a record with several faults names just one. Zero is
// accepted for the line count and both thresholds.
std::string GUIDataFile::Check(const GUISaveData& record)
{
    const float values[] = {
        record.dialogueBoxPosition.x,   record.dialogueBoxPosition.y,   record.dialogueBoxSlideTimer,
        record.upgradesPanelPosition.x, record.upgradesPanelPosition.y, record.upgradesPanelSlideTimer,
        record.upgradesDisplayTimer,    record.flareCountdown,          record.countdownPulseTimer};
    // One NaN or infinity among these positions and timers is enough to refuse the record.
    for (float value : values)
        if (!std::isfinite(value)) return "a value is not a finite number";
    if (record.upgradesLineCount < 0) return "number_of_active_fonts is negative";
    if (record.resourceUpperThreshold < 0 || record.resourceLowerThreshold < 0)
        return "a resource threshold is negative";
    return std::string();
}
