// The engine library; its modules live in the folders beside this file.
