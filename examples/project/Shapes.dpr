program Shapes;

{ A small drawing program: the project the main job works on. }

uses
  Shapes in 'Shapes.pas',
  Drawings in 'Drawings.pas';

{$R *.res}

var
  Drawing: TDrawing;
begin
  Drawing := TDrawing.Create;
  try
    Drawing.Add(TCircle.Create);
    Drawing.Paint;
  finally
    Drawing.Free;
  end;
end.
