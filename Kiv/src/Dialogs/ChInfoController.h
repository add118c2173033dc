#pragma once
// The controller of the channel settings dialog: fills the option list,
// edits one option at a time in the hidden edit placed over its value cell,
// and ends with the settings written back. The settings are its own copy;
// it owns its options. User-interface thread only.

#include <memory>

#include "Kiv/src/Dialogs/ChannelOptions.h"
#include "Kiv/src/Dialogs/Option.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"

// The dialog's controls and their places, in dialog units.
Win::DialogTemplate ChInfoTemplate();

class ChInfoController : public Win::DialogController, private OptionHost {
public:
    explicit ChInfoController(const ChannelInfo& settings);

    // After OK: the settings with every option written back.
    const ChannelInfo& Settings() const { return _settings; }

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    bool OnControl(const Win::Notification& notification) override;
    bool OnSize(int width, int height, int sizeType) override;

private:
    bool AskUrl(std::u16string& text) override;
    bool AskExpiry(ExpireInfo& rule) override;
    void ShowInvalidValue(const Win::ErrorHolder& err) override;

    Win::ListView List() const;
    Win::Edit Editor() const;

    void SizeColumns();
    void FillList();
    void Tap(int row);
    void StartEditing(int row);
    void PlaceEditor();
    // Parses the edited text; yes when nothing is edited any more. On a
    // refusal the message is shown and editing goes on.
    bool Commit();
    // After a refused commit: the edited row selected, the editor focused.
    void ResumeEditing();
    void Ok();
    void Import();
    void Layout(int height);

    ChannelInfo _settings;
    std::unique_ptr<ChannelOptions> _options;
    int _editIndex = -1;
};
