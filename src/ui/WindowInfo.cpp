// WindowInfo: template fields.
#include "ui/WindowInfo.h"

#include "platform/engine/FieldReader.h"

// Fills a window's settings from its template, after the base component has read its own fields.
// Enum values are written as words and matched through the tables below, so a new enumerator needs
// an entry here before a template can use it. WindowMgr later reads the result to choose the
// layer, close the group and decide whether the window is a pop-up.
void WindowInfo::ReadFields(FieldReader& reader) {
    Component::ReadFields(reader);
    reader.ReadEnum("windowType", windowType,
                    {{"Normal", WindowType::Normal},
                     {"Modal", WindowType::Modal},
                     {"Tips", WindowType::Tips},
                     {"System", WindowType::System}});
    // One named list serves both animation fields, so opening and closing accept the same words.
    std::initializer_list<EnumEntry<OpenAnimType>> anims{{"None", OpenAnimType::None},
                                                         {"Position", OpenAnimType::Position},
                                                         {"Scale", OpenAnimType::Scale},
                                                         {"Alpha", OpenAnimType::Alpha},
                                                         {"ScaleAndAlpha", OpenAnimType::ScaleAndAlpha},
                                                         {"Custom", OpenAnimType::Custom}};
    reader.ReadEnum("openAnimType", openAnimType, anims);
    reader.ReadEnum("closeAnimType", closeAnimType, anims);
    reader.Read("animTime", animTime);
    reader.Read("closeOnEmpty", closeOnEmpty);
    reader.Read("mask", mask);
    reader.Read("defaultPos", defaultPos);
    reader.Read("openPos", openPos);
    reader.Read("group", group);
}
