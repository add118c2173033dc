#pragma once
// The questions that Clear, Delete and adding a channel ask. Values only;
// thread-safe.

#include <string>

// "Are you sure you want to clear " and checkedCount with " checked
// channel?" (1) or " checked channels?" (more); with checkedCount 0 it asks
// about the "selected channel?".
std::u16string ClearQuestion(int checkedCount);
// The same, with "delete".
std::u16string DeleteQuestion(int checkedCount);

// "Channel \"" name "\" already exists.", two line feeds, "Do you wish to
// add new channel anyway?".
std::u16string DuplicateNameQuestion(const std::u16string& name);
