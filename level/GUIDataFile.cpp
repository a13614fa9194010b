// Writing and reading "GUIData.xml"; see GUIDataFile.h.
#include "level/GUIDataFile.h"

#include <cstdio>

#include "flow/GUISaveData.h"
#include "platform/Numbers.h"
#include "shell/XMLReader.h"

namespace {

void Report(const std::string& text)
{
    std::fprintf(stderr, "GUI data: %s\n", text.c_str());
}

std::string FormatPosition(const Vector2& v)
{
    return Numbers::FormatFixedList({v.x, v.y}, 4);
}

// The thresholds are written as integers but read as numbers cut to integers, so that a
// hand-edited "250.5" still counts.
void ReadCut(const XMLReader& reader, const char* name, int& target)
{
    float value = 0.0f;
    if (!reader.ReadAttribute(name, value)) return;
    if (value >= 2147483520.0f || value <= -2147483648.0f) {
        Report(std::string(name) + " is out of range and is not read");
        return;
    }
    target = static_cast<int>(value);
}

}  // namespace

bool GUIDataFile::Write(const std::string& path, const GUISaveData& record)
{
    XMLReader writer;
    writer.Create(path, "GUIData");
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
    writer.SetAttributeInt("current_max_value", record.resourceUpperThreshold);
    writer.SetAttributeInt("last_max_value", record.resourceLowerThreshold);

    if (!writer.Save()) {
        Report("cannot write \"" + path + "\"");
        return false;
    }
    return true;
}

bool GUIDataFile::Read(const std::string& path, GUISaveData& record)
{
    XMLReader reader;
    reader.Open(path);
    if (!reader.HasCurrentElement()) {
        Report("cannot read \"" + path + "\"; the HUD keeps its own state");
        return false;
    }
    GUISaveData read = record;
    if (reader.GoToChild("Dialogue")) {
        read.dialogueBoxPosition = reader.GetVector2("current_position");
        reader.ReadAttribute("current_time", read.dialogueBoxSlideTimer);
        reader.ReadAttribute("is_scrolling", read.dialogueBoxSliding);
        reader.ReadAttribute("is_going_up", read.dialogueBoxOpening);
        reader.ReadAttribute("current_image_sprite", read.portraitId);
        read.boxText = reader.GetString("current_dialogue_text");
        reader.GoToParent();
    } else {
        // Without it the record would keep a slide timer that may mark it as set.
        Report("\"" + path + "\" has no Dialogue; the HUD keeps its own state");
        return false;
    }
    if (reader.GoToChild("Upgrades")) {
        read.upgradesPanelPosition = reader.GetVector2("current_position");
        reader.ReadAttribute("current_time", read.upgradesPanelSlideTimer);
        reader.ReadAttribute("is_going_up", read.upgradesPanelOpening);
        reader.ReadAttribute("is_scrolling", read.upgradesPanelSliding);
        reader.ReadAttribute("number_of_active_fonts", read.upgradesLineCount);
        reader.ReadAttribute("current_display_time", read.upgradesDisplayTimer);
        reader.GoToParent();
    }
    if (reader.GoToChild("SolarFlares")) {
        reader.ReadAttribute("start_up", read.flareWarningRunning);
        reader.ReadAttribute("is_active", read.flareStriking);
        reader.ReadAttribute("current_count_down", read.flareCountdown);
        reader.ReadAttribute("current_pulse_time", read.countdownPulseTimer);
        reader.GoToParent();
    }
    if (reader.GoToChild("Resources")) {
        ReadCut(reader, "current_max_value", read.resourceUpperThreshold);
        ReadCut(reader, "last_max_value", read.resourceLowerThreshold);
        reader.GoToParent();
    }
    record = read;
    return true;
}
