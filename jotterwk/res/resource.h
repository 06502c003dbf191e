#pragma once
// Resource identifiers of the note keeper.
