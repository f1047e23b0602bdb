#pragma once

#include "common/Dialogs.h"
#include "forms/alarms/ForQuorvin.h"
#include "forms/alarms/ForWavSelect.h"
#include "forms/dialogs/ForCategories.h"
#include "forms/dialogs/ForCategoryDelete.h"
#include "forms/dialogs/ForNameDataDir.h"
#include "forms/editors/ForAnniversaries.h"
#include "forms/editors/ForContacts.h"
#include "forms/editors/ForDelete.h"
#include "forms/editors/ForDiaryEdit.h"
#include "forms/editors/ForDiaryNew.h"
#include "forms/editors/ForInfoPlus.h"
#include "forms/editors/ForTasks.h"
#include "forms/pickers/ForAlphabet.h"
#include "forms/pickers/ForCalendar.h"

#include <QPointer>

class ModCommon;

// The program's dialogs, each made on first use and afterwards only hidden and shown again.
// It registers itself as ModCommon::Forms for as long as it lives. The dialogs belong to the
// main window when there is one; those made without it are deleted here.
class FormSet final : public Dialogs {
public:
    explicit FormSet(ModCommon& common);
    ~FormSet() override;
    FormSet(const FormSet&) = delete;
    FormSet& operator=(const FormSet&) = delete;

    // The registered set of common.
    static FormSet& Of(ModCommon& common);

    ForNameDataDir& NameDataDir() override;
    void HideNameDataDirHelp() override;
    ForCalendar& Calendar() override;
    ForInfoPlus& InfoPlus() override;
    ForDelete& Delete() override;
    ForAlphabet& Alphabet() override;
    ForContacts& Contacts() override;
    ForAnniversaries& Anniversaries() override;
    ForCategories& Categories() override;
    ForCategoryDelete& CategoryDelete() override;
    ForTasks& Tasks() override;
    ForWavSelect& WavSelect() override;
    ForDiaryNew& DiaryNew() override;
    ForDiaryEdit& DiaryEdit() override;
    ForQuorvin& Quorvin() override;

private:
    ModCommon& common_;
    QPointer<ForNameDataDir> nameDataDir_;
    QPointer<ForCalendar> calendar_;
    QPointer<ForInfoPlus> infoPlus_;
    QPointer<ForDelete> delete_;
    QPointer<ForAlphabet> alphabet_;
    QPointer<ForContacts> contacts_;
    QPointer<ForAnniversaries> anniversaries_;
    QPointer<ForCategories> categories_;
    QPointer<ForCategoryDelete> categoryDelete_;
    QPointer<ForTasks> tasks_;
    QPointer<ForWavSelect> wavSelect_;
    QPointer<ForDiaryNew> diaryNew_;
    QPointer<ForDiaryEdit> diaryEdit_;
    QPointer<ForQuorvin> quorvin_;
    bool nameDataDirHelpHidden_ = false;
};
