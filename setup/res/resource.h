#pragma once
// Resource identifiers of the installer.
