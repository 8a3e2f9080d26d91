// Built as a file of the board: a declaration of its own of a function of the small values, a
// floor below it, links.
void ComputeCellSize();

void BoardAsksTheValues()
{
    ComputeCellSize();
}
