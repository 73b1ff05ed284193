program Painter;

{ A small drawing program: the project the main job works on. Styles lies in a folder of its
  own, found through the search path of Painter.dof. }

uses
  Shapes in 'Shapes.pas',
  Drawings in 'Drawings.pas',
  Styles;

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
